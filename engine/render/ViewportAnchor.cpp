/*
 * Holds an object at a fixed spot and size in the camera's view: registered with the CameraRig
 * while enabled, it is placed from the camera's current pose and lens.
 */
#include "engine/render/ViewportAnchor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"

#include <cmath>

namespace heft {

void ViewportAnchor::OnEnable() {
    if (CameraRig* rig = engine().GetSystem<CameraRig>()) rig->AddAnchor(*this);
}

void ViewportAnchor::OnDisable() {
    if (CameraRig* rig = engine().GetSystem<CameraRig>()) rig->RemoveAnchor(*this);
}

void ViewportAnchor::Place(const Camera& camera) {
    const Transform& eye = camera.transform();
    const float distance = kNearMargin * camera.nearClip;
    const float halfHeight = distance * std::tan(0.5f * camera.fieldOfView * Math::kDeg2Rad);
    const float halfWidth = halfHeight * camera.Aspect();
    // The camera looks along its +z with screen right its +x.
    const Vec3 local{(2 * viewport.x - 1) * halfWidth, (2 * viewport.y - 1) * halfHeight, distance};
    transform().SetPosition(eye.Position() + eye.Rotation() * local);
    transform().SetRotation(eye.Rotation() * Math::Euler(Vec3(0, 180 + yaw, 0)));
    // The view is 2 * halfHeight tall at this distance: about 0.433 for a near clip of 0.3 and a
    // 60 degree lens, so the default share and height give a scale of 0.043.
    transform().SetLocalScale(Vec3(2 * halfHeight * screenHeight / height));
}

} // namespace heft
