#pragma once
// An idle hop for a notice badge: every 5 to 10 seconds (one period drawn each time the hop
// cycle starts) it waits 0.3 to 0.7 s, hops 5 units up in 0.3 s, wobbles for 0.3 s, stands
// straight again and comes back down in 0.3 s. Its resting place is taken once, on the first
// frame, and kept across enable cycles; each enabling puts it back there and starts a new cycle.
// The timer ends when the object is disabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AnimNoti : public heft::Behaviour {
public:
    static constexpr float kMinPeriod = 5, kMaxPeriod = 10;    // seconds between hops
    static constexpr float kMinDelay = 0.3f, kMaxDelay = 0.7f; // seconds before each hop
    static constexpr float kHop = 5;                           // units up
    static constexpr float kStepTime = 0.3f;                   // seconds up, wobbling, down

    heft::Clock clock = heft::Clock::Game; // Real on screens that show while the game is paused

    void OnEnable() override;
    void Start() override;

private:
    void StartCycle();
    void Hop();

    heft::Vec3 posOrigin{0.0f};
    bool isSetPos = false; // the resting place is taken
};
