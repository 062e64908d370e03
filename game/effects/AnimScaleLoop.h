#pragma once
// An idle pulse: every 2 to 3 seconds (one period drawn at each enabling) the object swells to
// 1.2 times its scale in 0.5 s with a bounce and shrinks back in 0.3 s. The timer ends when the
// object is disabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AnimScaleLoop : public heft::Behaviour {
public:
    static constexpr float kMinPeriod = 2, kMaxPeriod = 3; // seconds between pulses
    static constexpr float kSwell = 1.2f;                  // of the stored scale
    static constexpr float kSwellTime = 0.5f, kBackTime = 0.3f;

    heft::Clock clock = heft::Clock::Game; // Real on screens that show while the game is paused

    void Awake() override;
    void OnEnable() override;

private:
    void Pulse();

    heft::Vec3 originScale{1.0f};
};
