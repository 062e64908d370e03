/*
 * Keeps a table of four fixed builds and hands one out by tier number. Two helpers fill each
 * entry: one sets the widths over the rig's default proportions, the other adds scale, muscle,
 * shirt, head and neck. Lookups return a reference into the table, while the envelope is worked
 * out on a copy of the body, so asking for it leaves the shared entry unchanged.
 */
#include "game/characters/TierShape.h"

#include <algorithm>
#include <array>

namespace {

using heft::HumanoidProportions;
using heft::Vec3;

// Widths in world units at scale 1. Heights (hip height, waist, torso height, limb lengths, foot
// height) stay the rig's defaults.
HumanoidProportions Build(const Vec3& torso, const Vec3& pelvis, float shoulders, float upperArm,
                          float lowerArm, float hand, float hips, float upperLeg, float lowerLeg,
                          const Vec3& foot) {
    HumanoidProportions p;
    p.torsoSize = torso;
    p.pelvisSize = pelvis;
    p.shoulderWidth = shoulders;
    p.upperArmRadius = upperArm;
    p.lowerArmRadius = lowerArm;
    p.handRadius = hand;
    p.hipWidth = hips;
    p.upperLegRadius = upperLeg;
    p.lowerLegRadius = lowerLeg;
    p.footSize = foot;
    return p;
}

TierShape Tier(HumanoidProportions body, float scale, float bulk, Shirt shirt, float headWidth, float neck,
               float neckLength) {
    TierShape t;
    t.body = body;
    t.scale = scale;
    t.bulk = bulk;
    t.shirt = shirt;
    t.headWidth = headWidth;
    t.neckRadius = neck;
    t.neckLength = neckLength;
    return t;
}

const std::array<TierShape, 4>& Tiers() {
    // Built on the first call and kept until the program ends, so references from Of stay valid.
    static const std::array<TierShape, 4> tiers{
        Tier(Build({0.42f, 0.58f, 0.25f}, {0.36f, 0.22f, 0.22f}, 0.52f, 0.068f, 0.058f, 0.066f, 0.20f, 0.088f,
                   0.068f, {0.11f, 0.08f, 0.25f}),
             0.93f, 0.0f, Shirt::TShirt, 1.00f, 0.060f, 0.05f),
        Tier(Build({0.50f, 0.58f, 0.28f}, {0.38f, 0.22f, 0.24f}, 0.62f, 0.072f, 0.060f, 0.066f, 0.22f, 0.095f,
                   0.075f, {0.12f, 0.08f, 0.26f}),
             0.94f, 0.35f, Shirt::TankTop, 1.03f, 0.070f, 0.04f),
        Tier(Build({0.60f, 0.58f, 0.33f}, {0.42f, 0.22f, 0.27f}, 0.76f, 0.092f, 0.076f, 0.076f, 0.25f, 0.110f,
                   0.087f, {0.13f, 0.08f, 0.27f}),
             0.95f, 0.7f, Shirt::TankTop, 1.07f, 0.085f, 0.03f),
        Tier(Build({0.72f, 0.58f, 0.38f}, {0.46f, 0.22f, 0.30f}, 0.92f, 0.118f, 0.094f, 0.088f, 0.28f, 0.130f,
                   0.100f, {0.14f, 0.08f, 0.28f}),
             0.96f, 1.0f, Shirt::BareChest, 1.12f, 0.105f, 0.015f),
    };
    return tiers;
}

} // namespace

heft::HumanoidProportions TierShape::Envelope() const {
    constexpr float kCloth = 0.02f; // shirt and trousers off the skin, world units
    HumanoidProportions p = body;
    // The joint stays put while the head sits neckLength higher, so the radius grows by that much
    // to still reach the crown.
    p.headRadius = 1.12f * p.headRadius + neckLength; // the widest head with its crop, on its neck
    // Cloth counts on both sides: tier 3 goes from 0.72 to 0.76 wide and from 0.38 to 0.47 deep.
    // Height is unchanged.
    p.torsoSize += Vec3(2 * kCloth, 0, 2 * kCloth + 0.05f * bulk);
    p.upperArmRadius *= 1.2f + 0.15f * bulk; // deltoids and biceps
    p.lowerArmRadius *= 1.15f;               // with the wristbands
    p.upperLegRadius = 1.1f * p.upperLegRadius + kCloth;
    p.lowerLegRadius = 1.15f * p.lowerLegRadius + kCloth;
    p.footSize *= Vec3(1.2f, 1.0f, 1.12f); // the trainers
    return p;
}

const TierShape& TierShape::Of(int tier) {
    // Clamped before the cast, as a negative tier would become a huge index: -1 gives tier 0, 7
    // gives tier 3.
    return Tiers()[static_cast<std::size_t>(std::clamp(tier, 0, 3))];
}
