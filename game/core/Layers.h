#pragma once
// The game's physics layers (0..31) and the layer pairs that collide (a project setting).

#include "engine/physics/LayerMask.h"

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Player = 6;
inline constexpr int Walls = 7;     // breakable walls (WallController)
inline constexpr int Weights = 8;   // what the vision cone captures (ItemWeight)
inline constexpr int Obstacles = 9; // fences, crates, trees: block walking and the view
inline constexpr int Ground = 10;   // the floor, ledges and ramps
// The duel has no weights: there layer 8 carries the fighters' bodies, whose fall knocks the
// spectators (layer 11) over.
inline constexpr int Fighters = Weights;
inline constexpr int Crowd = 11;

// The character walks through weights (the cone takes them); weights rest on the ground and
// pieces, not on each other.
heft::LayerCollisionMatrix CollisionMatrix();
} // namespace Layers
