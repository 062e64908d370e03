#pragma once
// A counter icon's bump when something lands on it: Scale() sets it to 1.1 times its scale at
// once and brings it back in 0.2 s.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class IconScale : public heft::Behaviour {
public:
    static constexpr float kBump = 1.1f;     // of the stored scale
    static constexpr float kBackTime = 0.2f; // seconds

    heft::Clock clock = heft::Clock::Game; // Real on screens that show while the game is paused

    void Scale();

    void Start() override;

private:
    heft::Vec3 originScale{1.0f};
};
