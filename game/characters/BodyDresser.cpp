/*
 * Hangs a character's trunk and limb pieces on the bones of a rig that is already built. Sizes
 * come from the tier's body proportions, the bulk value sets how far muscles swell and which ones
 * appear, and the tier number picks the colours. The trunk takes one of two paths, a single shirt
 * shell or a modelled bare chest, while arms and legs run once per side. The methods keep no
 * state: what they make goes through the part factory onto the bones. The tier indexes the palette
 * unchecked, so it must be one the palette has.
 */
#include "game/characters/BodyDresser.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterPalette.h"
#include "game/characters/PartFactory.h"
#include "game/characters/TierShape.h"

namespace {

using B = heft::HumanoidBone;
using heft::Color;
using heft::Vec3;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The piece at the limb's bone: a capsule from the joint down to the next one, as the rig
// dresses it, so the ragdoll's collider and the skin agree.
PartPlacement Along(float centreY, const Vec3& scale = Vec3(1.0f)) {
    // Limb bones have their origin at the upper joint and run down -Y, so a centre of -0.5 *
    // length is the middle of the limb.
    return {Vec3(0, centreY, 0), Vec3(0.0f), scale};
}

} // namespace

void BodyDresser::Dress(const heft::HumanoidRig& rig, int tier, const TierShape& shape,
                        const CharacterPalette& palette, const PartFactory& parts) {
    Torso(rig, tier, shape, palette, parts);
    // Left and right share the same code and differ in the bones they pick, so a change to a limb
    // stays symmetrical.
    for (const bool left : {true, false}) {
        Arm(rig, left, tier, shape, palette, parts);
        Leg(rig, left, tier, shape, palette, parts);
    }
    // Under the trousers: what shows when a character wears none.
    const heft::HumanoidProportions& p = shape.body;
    // The centre comes from the rig's own pelvis primitive, so the piece follows if the rig moves
    // that volume.
    parts.Add(rig.bone(B::Pelvis), "Briefs", PartFactory::RoundedBox(p.pelvisSize, 0.06f), palette.briefs,
              {rig.Primitive(B::Pelvis).center});
}

void BodyDresser::Torso(const heft::HumanoidRig& rig, int tier, const TierShape& shape,
                        const CharacterPalette& palette, const PartFactory& parts) {
    const heft::HumanoidProportions& p = shape.body;
    heft::Transform& torso = rig.bone(B::Torso);
    const Color skin = palette.skin[static_cast<std::size_t>(tier)];
    const Color shirt = palette.shirt[static_cast<std::size_t>(tier)];
    const float w = p.torsoSize.x, h = p.torsoSize.y, d = p.torsoSize.z;
    // Muscles come in by bulk: traps and calves above 0.3, forearm muscle above 0.5, biceps and
    // triceps above 0. The traps also thicken with it, their height scale going from 0.29 at bulk
    // 0.4 to 0.5 at bulk 1.
    if (shape.bulk > 0.3f) {
        // Trapezius: the slope from the neck out to the shoulders.
        const float r = 0.30f * w;
        parts.Add(torso, "Traps", PartFactory::Sphere(r), skin,
                  {Vec3(0, h - 0.02f, -0.06f * d), Vec3(0.0f), Vec3(1.0f, 0.15f + 0.35f * shape.bulk, 0.6f)},
                  PartRole::Body);
    }
    if (shape.shirt != Shirt::BareChest) {
        // One loose piece off the skin from the shoulders to below the waist, over the trousers'
        // waistband. A tank top differs from the tee by its bare arms (sleeves are on the arms).
        const float shell = 0.035f, hem = 0.06f;
        // The height and centre are chosen together: the top lands at h + 0.02 and the bottom at
        // -hem, 0.06 below the torso's origin. Changing hem in one of the two expressions alone
        // would shift the collar as well. The shell is a total, so the cloth stands 0.0175 off
        // each side.
        heft::GameObject* body = parts.Add(
            torso, "Shirt", PartFactory::RoundedBox(Vec3(w + shell, h + 0.02f + hem, d + shell), 0.4f * d),
            shirt, {Vec3(0, 0.5f * (h + 0.02f - hem), 0)}, PartRole::Body);
        PartFactory::CastShadow(*body, 1.1f);
        // A shirt hides the trunk, so no chest, belly or belt is built beneath it.
        return;
    }
    BareChest(rig, tier, shape, palette, parts);
}

// A chest on top of a narrower belly (the V of the back), pecs, a six-pack, then the champion's
// belt over the waist.
void BodyDresser::BareChest(const heft::HumanoidRig& rig, int tier, const TierShape& shape,
                            const CharacterPalette& palette, const PartFactory& parts) {
    const heft::HumanoidProportions& p = shape.body;
    heft::Transform& torso = rig.bone(B::Torso);
    const Color skin = palette.skin[static_cast<std::size_t>(tier)];
    const float w = p.torsoSize.x, h = p.torsoSize.y, d = p.torsoSize.z;
    // More bulk means a relatively narrower waist: 0.88 at bulk 0, 0.80 at 0.5 and 0.72 at 1. The
    // belt reuses this value to stay fitted to the belly.
    const float waist = Lerp(0.88f, 0.72f, shape.bulk); // belly width over chest width
    const Vec3 chest(w, 0.60f * h, d);
    const Vec3 belly(waist * w, 0.52f * h, 0.92f * d);
    // The chest spans 0.38h to 0.98h and the belly 0 to 0.52h. The shared 0.14h keeps a gap from
    // opening between the two rounded boxes.
    heft::GameObject* body = parts.Add(torso, "Chest", PartFactory::RoundedBox(chest, 0.38f * d), skin,
                                       {Vec3(0, 0.68f * h, 0)}, PartRole::Body);
    PartFactory::CastShadow(*body, 1.1f);
    parts.Add(torso, "Belly", PartFactory::RoundedBox(belly, 0.36f * d), skin, {Vec3(0, 0.26f * h, 0)},
              PartRole::Body);
    // Each pec is a sphere flattened to half depth, so subtracting 0.5 * pec from its centre puts
    // its front exactly 0.02 + 0.035 * bulk ahead of the chest: 0.02 at bulk 0, 0.055 at bulk 1.
    // The tilt changes sign with the side to mirror the pair.
    const float pec = 0.20f * w;
    for (const float side : {-1.0f, 1.0f})
        parts.Add(torso, "Pec", PartFactory::Sphere(pec), skin,
                  {Vec3(side * 0.23f * w, 0.74f * h, 0.5f * d + 0.02f + 0.035f * shape.bulk - 0.5f * pec),
                   Vec3(0, 0, side * -8.0f), Vec3(1.0f, 0.72f, 0.5f)},
                  PartRole::Body);
    // Rows are centred at 0.17h, 0.285h and 0.40h and are 0.10h tall, leaving grooves of 0.015h.
    // The columns leave 0.02w between them. Each block is centred on the belly's front face at
    // 0.46d, so half of its depth is sunk in.
    for (int row = 0; row < 3; ++row)
        for (const float side : {-1.0f, 1.0f})
            parts.Add(torso, "Abs", PartFactory::RoundedBox(Vec3(0.13f * w, 0.10f * h, 0.05f), 0.02f), skin,
                      {Vec3(side * 0.075f * w, (0.17f + 0.115f * row) * h, 0.46f * d)}, PartRole::Body);
    // The belt is the belly's width and depth plus 0.06, so it clears the skin by 0.03 all round.
    parts.Add(torso, "Belt",
              PartFactory::RoundedBox(Vec3(waist * w + 0.06f, 0.11f, 0.92f * d + 0.06f), 0.05f), palette.belt,
              {Vec3(0, 0.03f, 0)});
    // The buckle's back lies inside the belt and its front stands 0.025 ahead of it, so the two
    // faces never coincide and flicker.
    parts.Add(torso, "Buckle", PartFactory::RoundedBox(Vec3(0.16f, 0.13f, 0.04f), 0.02f), palette.buckle,
              {Vec3(0, 0.03f, 0.46f * d + 0.035f)});
}

void BodyDresser::Arm(const heft::HumanoidRig& rig, bool left, int tier, const TierShape& shape,
                      const CharacterPalette& palette, const PartFactory& parts) {
    const heft::HumanoidProportions& p = shape.body;
    const Color skin = palette.skin[static_cast<std::size_t>(tier)];
    const Color shirt = palette.shirt[static_cast<std::size_t>(tier)];
    heft::Transform& upper = rig.bone(left ? B::UpperArmL : B::UpperArmR);
    heft::Transform& lower = rig.bone(left ? B::LowerArmL : B::LowerArmR);
    heft::Transform& hand = rig.bone(left ? B::HandL : B::HandR);
    // A tank top counts as a shirt in Torso but not here, which is what leaves its arms bare.
    const bool sleeve = shape.shirt == Shirt::TShirt;
    const float r = p.upperArmRadius, len = p.upperArmLength;

    // The capsule is longer than the bone by r, shared between both ends, so neighbouring pieces
    // overlap and a bent joint shows no gap.
    parts.Add(upper, "Arm", PartFactory::Capsule(r, len + r), skin, Along(-0.5f * len), PartRole::Body);
    parts.Add(upper, "Deltoid", PartFactory::Sphere(r * Lerp(1.25f, 1.5f, shape.bulk)), sleeve ? shirt : skin,
              {Vec3(0, -0.02f, 0)}, PartRole::Body);
    if (sleeve)
        parts.Add(upper, "Sleeve", PartFactory::Capsule(1.3f * r, 0.5f * len), shirt, Along(-0.22f * len),
                  PartRole::Body);
    // Bulk pushes these spheres out of the arm rather than enlarging them. The biceps reaches
    // 0.85r + 0.45r * bulk forward, so it breaks the arm's surface above a bulk of about 0.33; the
    // triceps does so at the back above about 0.67.
    if (shape.bulk > 0) {
        // Biceps on the front of the upper arm, triceps behind it.
        parts.Add(upper, "Biceps", PartFactory::Sphere(0.85f * r), skin,
                  {Vec3(0, -0.55f * len, 0.45f * r * shape.bulk), Vec3(0.0f), Vec3(0.95f, 1.6f, 1.0f)},
                  PartRole::Body);
        parts.Add(upper, "Triceps", PartFactory::Sphere(0.8f * r), skin,
                  {Vec3(0, -0.4f * len, -0.3f * r * shape.bulk), Vec3(0.0f), Vec3(0.95f, 1.7f, 1.0f)},
                  PartRole::Body);
    }

    const float r2 = p.lowerArmRadius, len2 = p.lowerArmLength;
    parts.Add(lower, "Forearm", PartFactory::Capsule(r2, len2 + r2), skin, Along(-0.5f * len2),
              PartRole::Body);
    if (shape.bulk > 0.5f)
        parts.Add(lower, "ForearmMuscle", PartFactory::Sphere(1.1f * r2), skin,
                  {Vec3(0, -0.3f * len2, 0), Vec3(0.0f), Vec3(1.0f, 1.6f, 1.0f)}, PartRole::Body);

    // Centre and radius are the rig's own for the hand; the slight stretch that follows is for
    // looks.
    const heft::BonePrimitive fist = rig.Primitive(left ? B::HandL : B::HandR);
    parts.Add(hand, "Fist", PartFactory::Sphere(fist.radius), skin,
              {fist.center, Vec3(0.0f), Vec3(0.92f, 1.1f, 1.0f)}, PartRole::Body);
    const Color band = palette.wristband[static_cast<std::size_t>(tier)];
    // A band colour with zero alpha means the tier wears none. The band hangs on the hand bone but
    // covers the 0.07 above the wrist, so it is sized from the forearm's radius.
    if (band.w > 0)
        parts.Add(hand, "Wristband", PartFactory::Cylinder(1.12f * r2, 0.07f), band, {Vec3(0, 0.035f, 0)});
}

void BodyDresser::Leg(const heft::HumanoidRig& rig, bool left, int tier, const TierShape& shape,
                      const CharacterPalette& palette, const PartFactory& parts) {
    const heft::HumanoidProportions& p = shape.body;
    const Color skin = palette.skin[static_cast<std::size_t>(tier)];
    heft::Transform& upper = rig.bone(left ? B::UpperLegL : B::UpperLegR);
    heft::Transform& lower = rig.bone(left ? B::LowerLegL : B::LowerLegR);
    heft::Transform& foot = rig.bone(left ? B::FootL : B::FootR);

    const float r = p.upperLegRadius, len = p.upperLegLength;
    parts.Add(upper, "Thigh", PartFactory::Capsule(r, len + r), skin, Along(-0.5f * len), PartRole::Body);
    const float r2 = p.lowerLegRadius, len2 = p.lowerLegLength;
    parts.Add(lower, "Shin", PartFactory::Capsule(r2, len2 + r2), skin, Along(-0.5f * len2), PartRole::Body);
    // The calf is set back by 0.25 of the shin's radius, so it bulges to 1.2 radii behind and
    // stays buried in front.
    if (shape.bulk > 0.3f)
        parts.Add(lower, "Calf", PartFactory::Sphere(0.95f * r2), skin,
                  {Vec3(0, -0.3f * len2, -0.25f * r2), Vec3(0.0f), Vec3(1.0f, 1.6f, 1.0f)}, PartRole::Body);

    // A high-top trainer: collar round the ankle, the upper, and the sole flat on the floor.
    const Vec3 f = p.footSize;
    const heft::BonePrimitive footBox = rig.Primitive(left ? B::FootL : B::FootR);
    parts.Add(foot, "ShoeCollar", PartFactory::Cylinder(1.2f * r2, 0.08f), palette.shoe,
              {Vec3(0, -0.01f, -0.01f)});
    heft::GameObject* shoe = parts.Add(
        foot, "Shoe", PartFactory::RoundedBox(Vec3(1.15f * f.x, 0.85f * f.y, 1.08f * f.z), 0.4f * f.x),
        palette.shoe, {footBox.center + Vec3(0, 0.01f, 0.005f)});
    PartFactory::CastShadow(*shoe, 1.0f);
    // The sole fills the lowest part of the foot, from 0.7 to 1.0 foot heights below the bone, and
    // is slightly wider and longer than the shoe so that its rim shows.
    parts.Add(foot, "Sole", PartFactory::RoundedBox(Vec3(1.2f * f.x, 0.3f * f.y, 1.12f * f.z), 0.02f),
              palette.sole, {Vec3(0, -0.85f * f.y, footBox.center.z + 0.005f)});
}
