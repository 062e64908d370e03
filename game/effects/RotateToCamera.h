#pragma once
// A billboard: every frame the object turns a share (frame time × 10) of the way to the main
// camera's rotation, then `offset` is added to its local Euler angles.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RotateToCamera : public heft::Behaviour {
public:
    static constexpr float kFollowRate = 10; // share of the way per second

    heft::Vec3 offset{0.0f}; // degrees

    void Update() override;
};
