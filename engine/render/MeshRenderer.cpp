/*
 * Keeps a renderer's own material apart from the shared one, and its listing in RenderScene in
 * step with being enabled. Once material() has made the copy, later changes to the shared material
 * no longer reach this object. Without a RenderScene system, enabling and disabling list nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

#include <algorithm>
#include <vector>

namespace heft {

// Leaves sceneSlot_ at kNotListed: with the original's slot, RenderScene::Add would take the copy
// for already listed and skip it.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other), mesh(other.mesh), castShadow(other.castShadow), shadowScale(other.shadowScale),
      outline(other.outline), shared_(other.shared_),
      own_(other.own_ ? std::make_unique<Material>(*other.own_) : nullptr) {}

// Destroys the own copy, so a reference kept from material() dangles after this call.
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

void ShowMeshes(GameObject& root, bool shown) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* renderer : renderers)
        renderer->SetEnabled(shown);
}

bool AnyMeshShown(const GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    return std::any_of(renderers.begin(), renderers.end(),
                       [](const MeshRenderer* r) { return r->enabled(); });
}

} // namespace heft
