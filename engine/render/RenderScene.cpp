/*
 * Lists renderers, cameras and lights by bare pointer and owns none, so each must be removed
 * before it is destroyed. A renderer stores its own index, so adding and removing it needs no
 * search; cameras and lights are searched for, and keep their order of registration.
 */
#include "engine/render/RenderScene.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace heft {

namespace {
template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <typename T>
void RemoveItem(std::vector<T*>& list, T& item) {
    if (auto it = std::find(list.begin(), list.end(), &item); it != list.end()) list.erase(it);
}
} // namespace

RenderScene::RenderScene() = default;

RenderScene::~RenderScene() = default;

void RenderScene::Add(MeshRenderer& renderer) {
    if (renderer.sceneSlot_ != MeshRenderer::kNotListed) return;
    renderer.sceneSlot_ = renderers_.size();
    renderers_.push_back(&renderer);
}
void RenderScene::Remove(MeshRenderer& renderer) {
    const std::size_t slot = renderer.sceneSlot_;
    if (slot == MeshRenderer::kNotListed || slot >= renderers_.size() || renderers_[slot] != &renderer)
        return;
    // The last renderer fills the gap: removing slot 0 of 3 moves slot 2 there, so the list's
    // order changes. A renderer that is itself last gets its own slot written again, which is why
    // kNotListed is set only at the end.
    renderers_[slot] = renderers_.back();
    renderers_[slot]->sceneSlot_ = slot;
    renderers_.pop_back();
    renderer.sceneSlot_ = MeshRenderer::kNotListed;
}
void RenderScene::Add(Camera& camera) {
    AddOnce(cameras_, camera);
}
void RenderScene::Remove(Camera& camera) {
    RemoveItem(cameras_, camera);
}
void RenderScene::Add(DirectionalLight& light) {
    AddOnce(lights_, light);
}
void RenderScene::Remove(DirectionalLight& light) {
    RemoveItem(lights_, light);
}

// With several marked main the earliest added wins; null only when no camera is listed.
Camera* RenderScene::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->isMain) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderScene::Dump(nlohmann::json& root) const {
    const Camera* cam = MainCamera();
    nlohmann::json& render = root["render"];
    render["renderers"] = renderers_.size();
    render["cameraFieldOfView"] = cam ? cam->fieldOfView : 0.0f;
}

} // namespace heft
