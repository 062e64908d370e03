#pragma once
// Builds one level's map into a template object that the hole game manager copies (with
// Instantiate) at the world origin. Layout under the root ("Map <file>"):
//   Floor     the floor's collider (top at y = 0, layer Ground) and its tiles or bands
//   Fence     colliders just outside the floor's edge, taller than any character (layer
//             Obstacles), and the fence's posts and rails
//   Weights   every weight: its look and ItemWeight, a collider about its centre, layer Weights,
//             a yaw that varies from weight to weight; falling ones have a dynamic Rigidbody and
//             accelerationFruit and start their drop height above their spot
//   Walls     breakable bricks: WallController (strength, break point at the centre), scaled by
//             strength, a box collider, layer Walls
//   Obstacles each piece's look with a box collider of its size, layer Obstacles
//   Ledges    raised platforms and the ramps up to them (sloped box colliders), layer Ground
//   Decor     flat touches of the theme without colliders
// Building level 24 (about 2900 objects) takes about 1 ms in a release build and copying it into
// the world about 2 ms (bench/game/maps/MapBuildBench.cpp); both happen once per hole game.

#include "engine/core/Math.h"
#include "game/core/DataGame.h"
#include "game/maps/MapData.h"

#include <vector>

namespace heft {
class GameObject;
class Scene;
} // namespace heft

// The ramp of a ledge as a slab: its centre, yaw-free tilt (Euler degrees) and full size. The
// slab's top runs from the floor at the ramp's outer edge up to the ledge's top at its side.
struct RampSlab {
    heft::Vec3 centre{0.0f};
    heft::Vec3 euler{0.0f};
    heft::Vec3 size{0.0f};
    bool runAlongX = false;
};

namespace MapBuilder {
inline constexpr float kRampThickness = 0.3f;        // metres
inline constexpr float kFenceColliderHeight = 12.0f; // metres: no character grows over it
inline constexpr float kFenceColliderThickness = 1.0f;

// The slab for `ledge`'s ramp (ledge.ramp must not be None).
RampSlab RampFor(const MapLedge& ledge);
// The yaw of the weight at `index` of a map, degrees: varied, the same on every build.
float WeightYaw(std::size_t index);
} // namespace MapBuilder

// Weights of kinds without a row in `kinds` (the weight table, DataWeight) are left out, with one
// error line each: the hole game could not credit them.
heft::GameObject* BuildMapTemplate(const MapData& map, const std::vector<DataItemWeight>& kinds,
                                   heft::Scene& owner);
