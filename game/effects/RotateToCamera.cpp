/*
 * Eases the object's rotation towards the main camera's, and leaves it alone while there is no
 * camera.
 */
#include "game/effects/RotateToCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

void RotateToCamera::Update() {
    const heft::Camera* camera = heft::Camera::main(engine());
    if (!camera) return;
    heft::Transform& t = transform();
    // A 0.016 s frame turns 0.16 of the way; from 0.1 s up the clamp prevents overshoot.
    const float share = std::clamp(heft::Time::DeltaTime() * kFollowRate, 0.0f, 1.0f);
    t.SetRotation(glm::slerp(t.Rotation(), camera->transform().Rotation(), share));
    t.SetLocalEulerAngles(t.LocalEulerAngles() + offset);
}
