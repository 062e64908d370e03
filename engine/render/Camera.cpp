/*
 * Turns the camera's transform and lens fields into view and projection matrices, and projects
 * world points through them to viewport and then screen coordinates. Enabling and disabling adds
 * the camera to and removes it from the RenderScene, which is also where the static lookup finds
 * the main one.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace heft {

Camera* Camera::main(const Engine& engine) {
    const RenderScene* scene = engine.GetSystem<RenderScene>();
    return scene ? scene->MainCamera() : nullptr;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vec3 p = t.Position();
    return glm::lookAtLH(p, p + t.Forward(), t.Up());
}

float Camera::Aspect() const {
    const Screen& screen = engine().screen;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // The floor of one pixel keeps the division finite for a screen or viewport of no height.
    return (w * viewportRect.z) / std::max(1.0f, h * viewportRect.w);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * Math::kDeg2Rad, Aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    // clip.w equals the depth along forward, so a point level with the camera would divide by
    // zero. Points behind keep their negative w and come out mirrored; callers tell them by a
    // negative z.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Screen& screen = engine().screen;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // On a screen 800 wide, with the rectangle at x 0.5 and 0.5 wide, v.x = 0.5 gives (0.5 + 0.25)
    // * 800 = 600.
    return {(viewportRect.x + v.x * viewportRect.z) * w, (viewportRect.y + v.y * viewportRect.w) * h, v.z};
}

void Camera::OnEnable() {
    if (auto* scene = engine().GetSystem<RenderScene>()) scene->Add(*this);
}

void Camera::OnDisable() {
    if (auto* scene = engine().GetSystem<RenderScene>()) scene->Remove(*this);
}

} // namespace heft
