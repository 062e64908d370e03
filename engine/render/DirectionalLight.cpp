#include "engine/render/DirectionalLight.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

namespace heft {

Vec3 DirectionalLight::Direction() const {
    return glm::normalize(transform().Forward());
}

void DirectionalLight::OnEnable() {
    if (auto* scene = RenderScene::TryGet()) scene->Add(*this);
}

void DirectionalLight::OnDisable() {
    if (auto* scene = RenderScene::TryGet()) scene->Remove(*this);
}

} // namespace heft
