#pragma once
// The build of each muscle tier: the rig's proportions (every tier keeps the default body's
// heights, so the shared clips keep the feet on the floor; widths and girths grow) and how much
// muscle is modelled on top of them. Tier 0 is a regular guy in a T-shirt, tier 3 a huge
// bodybuilder with a bare chest.

#include "engine/anim/HumanoidRig.h"

enum class Shirt { TShirt, TankTop, BareChest };

struct TierShape {
    heft::HumanoidProportions body;
    float scale = 1; // uniform scale of the model: its height class (2.0 units at 1)
    float bulk = 0;  // 0 (regular) .. 1 (bodybuilder): pecs, biceps, traps, calves
    Shirt shirt = Shirt::TShirt;
    float headWidth = 1;  // x stretch of the head (a square jaw on the big tiers)
    float neckRadius = 0; // world units
    float neckLength = 0; // how far the head sits above the rig's head ball, world units

    // The body's proportions grown to the dressed pieces around each bone (hair, deltoids,
    // trousers, shoes), for colliders that keep the whole model out of the floor. Joint
    // positions are the body's own.
    heft::HumanoidProportions Envelope() const;

    // Tiers outside 0..3 are clamped into it.
    static const TierShape& Of(int tier);
};
