#pragma once
// The duel's stage, in the level's theme: a square of the hole game's floor with its fence and
// the scenery beyond, a round mat in the middle where the fighters stand, the sun, the camera
// framing both fighters for a portrait screen (its rig shakes a little on a hit), and the confetti of the
// result.
//
// Axes: the fighters face each other along x across the origin; the camera looks along +z from
// in front; the crowd stands behind them (DuelCrowd).

#include "game/maps/MapData.h"

namespace heft {
class GameObject;
class Scene;
} // namespace heft
class CameraShake;

class DuelArena {
public:
    static constexpr float kFloorSize = 14.0f; // metres, square, inside the fence
    static constexpr float kMatRadius = 1.9f;  // metres

    // Returns the shake of the camera's rig, for the hits.
    static CameraShake* Build(heft::Scene& scene, MapTheme theme);
    // The confetti over the mat, inactive: switching it on plays it once.
    static heft::GameObject* BuildConfetti();
};
