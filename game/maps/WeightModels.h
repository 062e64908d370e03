#pragma once
// The look of every weight kind: a few shared primitives under one object, sized by kind and
// painted in one bright colour per kind so it reads at a glance from the high game camera.
// Longest sides, metres: 0 small dumbbell 0.35, 1 dumbbell 0.5, 2 kettlebell 0.5, 3 barbell
// 1.6, 4 plate stack 0.8, 5 tyre 1.0, 6 anvil 0.9, 7 boulder 1.2, 8 safe 1.3, 9 truck 3.0. A
// bonus weight is gilded and carries a glowing halo and a floating gem. Every kind but the
// lightest carries a red padlock over it, which its HeavyMark shows while the character is
// too small to lift it.
//
// BuildWeightTemplate returns a template (never active; copy it with Instantiate) holding:
//   root "weight_<look>" or "weight_<look>_bonus" on Layers::Weights, at the centre of the
//   look's box (so the vision cone aims at the middle of the weight), scale 1, with
//   ItemWeight{idWeight = kind, isBonus = bonus} and a collider that fits the look (a box, a
//   sphere for the boulder) centred on the root; past kind 0 a HeavyMark and its "Padlock";
//   children: the parts, which rest on y = -Size(kind).y / 2 of the root.
// One template per (kind, bonus) per scene: asking again returns the same object, and every
// copy shares its meshes and paints, so thousands of weights draw in a few instanced calls.
// Kinds without a look of their own get a plain block (and one error line).

#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace heft {
class GameObject;
class Scene;
} // namespace heft

namespace WeightModels {
inline constexpr int kLooks = 10; // kinds 0..9 have a look of their own

// Full extents of the look of `kind` along x, y, z in metres, before any yaw.
heft::Vec3 Size(int kind);
// The look's name as used in content ("barbell" for kind 3); "block" past the known looks.
const char* LookName(int kind);
// What a player calls the kind, as the screens write it ("PLATE STACK"); "WEIGHT" past the
// known looks.
const char* Title(int kind);
// The name of the kind's picture in the UI atlas (WeightIcons): "icon_" and the look's name,
// and the kind's number for a kind without a look of its own ("icon_block_12").
std::string IconName(int kind);
// The kind's own colour (0xRRGGBB), the one its look shows most; gold on bonus weights.
std::uint32_t Accent(int kind, bool bonus = false);
} // namespace WeightModels

heft::GameObject* BuildWeightTemplate(int kind, bool bonus, heft::Scene& owner);
