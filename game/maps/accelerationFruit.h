#pragma once
// A falling piece: a rigid body pulled down harder than gravity alone, once per frame (not per
// physics step), while it is not kinematic.

#include "engine/core/Component.h"

namespace heft {
class Rigidbody;
}

class accelerationFruit : public heft::Behaviour {
public:
    static constexpr float kExtraPull = 50.0f; // units/s of fall speed added per second

    heft::Rigidbody* rigi = nullptr; // taken on the first frame

    void Start() override;
    void Update() override;
};
