#pragma once
// The duel's power bar as the HUD lays it out, in the arrow's anchored units: the arrow runs
// along y = 57 from x = -215 to x = 215 and back, one crossing a second, starting each player
// turn at the left end. Its reading x gives the slap's section:
//
//   |x| < 35          Green  (70 units in the middle)
//   35 <= |x| < 125   Yellow (90 units each side of it)
//   |x| >= 125        Red    (the outer 90 units at each end)

#include "game/duel/ColorSection.h"

class PowerBar {
public:
    static constexpr float kArrowEnd = 215;   // anchored units either side of the middle
    static constexpr float kArrowY = 57;      // anchored units
    static constexpr float kGreenEdge = 35;   // where Yellow begins
    static constexpr float kYellowEdge = 125; // where Red begins
    static constexpr float kCrossingSeconds = 1;

    static ColorSection SectionAt(float arrowX);
    // The arrow's x `seconds` into a turn's sweep (the linear yoyo from the left end).
    static float ArrowX(float seconds);
};
