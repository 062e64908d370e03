/*
 * Tests run from the highest edge down, so each needs only its lower bound.
 */
#include "game/duel/RewardDial.h"

float RewardDial::MultiplierAt(float angle) {
    if (angle >= kEnd) return 3.0f;
    if (angle >= kLowEdge) return 1.5f;
    if (angle >= kMiddleEdge) return 2.0f;
    if (angle >= kHighEdge) return 2.5f;
    return 3.0f;
}
