/*
 * Lists a renderer with the engine's RenderScene while it is enabled, and makes or drops its
 * private material copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderScene.h"

namespace heft {

// A copy gets its own clone of the private material, and sceneSlot_ keeps its default because the
// new object is not listed in the scene yet.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other), mesh(other.mesh), castShadow(other.castShadow), shadowScale(other.shadowScale),
      outline(other.outline), shared_(other.shared_),
      own_(other.own_ ? std::make_unique<Material>(*other.own_) : nullptr) {}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    shared_ = std::move(material);
    own_.reset();
}

Material& MeshRenderer::material() {
    if (!own_) own_ = shared_ ? std::make_unique<Material>(*shared_) : std::make_unique<Material>();
    return *own_;
}

void MeshRenderer::OnEnable() {
    if (auto* scene = engine().GetSystem<RenderScene>()) scene->Add(*this);
}

void MeshRenderer::OnDisable() {
    if (auto* scene = engine().GetSystem<RenderScene>()) scene->Remove(*this);
}

} // namespace heft
