/*
 * Pure arithmetic on the arrow's position, with no state kept between calls.
 */
#include "game/duel/PowerBar.h"

#include <cmath>

ColorSection PowerBar::SectionAt(float arrowX) {
    const float away = std::fabs(arrowX);
    if (away < kGreenEdge) return ColorSection::Green;
    if (away < kYellowEdge) return ColorSection::Yellow;
    return ColorSection::Red;
}

float PowerBar::ArrowX(float seconds) {
    // At 1.25 s phase is 1.25, across is 0.75 and the arrow stands at 107.5, heading back.
    const float phase = std::fmod(std::fmax(seconds, 0.0f) / kCrossingSeconds, 2.0f); // 0..2: there and back
    const float across = phase < 1 ? phase : 2 - phase;
    return -kArrowEnd + 2 * kArrowEnd * across;
}
