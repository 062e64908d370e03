#pragma once
// The end screen's multiplier dial: a needle that swings between 84 and -84 degrees (its
// rotation about the screen's axis, signed), one sweep a second, starting each showing at 84.
// Where it stands gives the multiplier of the reward for watching an ad:
//
//   32 <= z < 84     1.5
//   -27 <= z < 32    2
//   -61 <= z < -27   2.5
//   z < -61, z = 84  3     (both ends pay the most)

class RewardDial {
public:
    static constexpr float kEnd = 84;         // degrees either side of upright
    static constexpr float kSweepSeconds = 1; // from one end to the other
    static constexpr float kLowEdge = 32;     // where 2 begins, going down from 84
    static constexpr float kMiddleEdge = -27; // where 2.5 begins
    static constexpr float kHighEdge = -61;   // where 3 begins

    static float MultiplierAt(float angle);
};
