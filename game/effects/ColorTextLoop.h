#pragma once
// A label whose colour pulses: from `colorStart` to `colorEnd` in 0.5 s, linearly, and back, for
// as long as it is enabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {
class Label;
}

class ColorTextLoop : public heft::Behaviour {
public:
    static constexpr float kHalfPeriod = 0.5f; // seconds one way

    heft::Color colorStart{1.0f};
    heft::Color colorEnd{1.0f};
    heft::Clock clock = heft::Clock::Game; // Real on screens that show while the game is paused

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    heft::Label* text = nullptr;
};
