#pragma once
// Draws a mesh with a material at its object's transform, optionally with a soft blob shadow
// on the ground below it and a dark outline round its silhouette (what must read at a glance
// from far off: the player's character).
//
// Materials: sharedMaterial() is the material this renderer points at, possibly shared with
// many others; changing it changes all of them. material() is this object's own copy, made
// from the shared one on first access; changing it changes only this object.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace heft {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), shared_(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other);

    MeshPtr mesh;
    bool castShadow = true;   // a blob shadow on the ground under the object
    float shadowScale = 1.0f; // multiplies the blob's size (from the mesh's bounds)
    bool outline = false;     // a dark rim of a few pixels round the silhouette (opaque meshes)

    const MaterialPtr& sharedMaterial() const { return shared_; }
    // Points the renderer at another shared material and drops its own copy.
    void SetSharedMaterial(MaterialPtr material);
    // This object's own material, copied from the shared one the first time it is asked for.
    Material& material();
    // What is drawn: the own copy when there is one, else the shared material (may be null).
    const Material* activeMaterial() const { return own_ ? own_.get() : shared_.get(); }
    bool hasOwnMaterial() const { return own_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

    MaterialPtr shared_;
    std::unique_ptr<Material> own_;
    std::size_t sceneSlot_ = kNotListed; // where RenderScene lists it while enabled; never copied
};

// Enables or disables every mesh renderer at and below `root`, on inactive objects too: hides a
// model for a while and shows it again, its behaviours (an animator, listeners) running on.
void ShowMeshes(GameObject& root, bool shown);
// Whether any mesh renderer at or below `root` is enabled.
bool AnyMeshShown(const GameObject& root);

} // namespace heft
