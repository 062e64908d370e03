/*
 * Adds the light to the RenderScene while it is enabled and derives its direction from the
 * object's forward, normalised to unit length on each call.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

namespace heft {

Vec3 DirectionalLight::Direction() const {
    return glm::normalize(transform().Forward());
}

void DirectionalLight::OnEnable() {
    if (auto* scene = engine().GetSystem<RenderScene>()) scene->Add(*this);
}

void DirectionalLight::OnDisable() {
    if (auto* scene = engine().GetSystem<RenderScene>()) scene->Remove(*this);
}

} // namespace heft
