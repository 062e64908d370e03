/*
 * Builds three sets of trousers on one rig and returns them in index order. For each set a group
 * on the pelvis holds the hips, then each leg adds its pieces to the thigh and shin bones and
 * records them in the group's SkinVariant. The cut decides between full legs and shorts, and the
 * tier's body sets the girths, so the cloth follows the build.
 */
#include "game/characters/TrouserDresser.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterPalette.h"
#include "game/characters/PartFactory.h"
#include "game/characters/SkinVariant.h"
#include "game/characters/TierShape.h"

#include <string>

namespace {

using B = heft::HumanoidBone;
using heft::Color;
using heft::Vec3;

struct Cut {
    bool longLegs; // down to the ankles; else shorts to above the knee
    bool stripes;  // a stripe down the outside of each leg
    bool cuffs;    // rolled hems at the ankles
};

// The index is shared with the palette's trouser and trim colours and with the returned list, so
// the order must match in all of them.
constexpr Cut kCuts[] = {
    {true, false, true},  // jeans
    {false, true, false}, // gym shorts
    {true, true, false},  // track pants
};

constexpr float kLoose = 0.018f; // cloth stands this far off the skin, world units

// Holds references to the rig, the shape's body and the part factory, so it must not outlive them;
// Dress uses it only within its own call.
class TrouserBuilder {
public:
    TrouserBuilder(const heft::HumanoidRig& rig, const TierShape& shape, const PartFactory& parts)
        : rig_(rig), p_(shape.body), parts_(parts) {}

    heft::GameObject* Build(int index, const Cut& cut, const Color& cloth, const Color& trim) const {
        heft::Transform& pelvis = rig_.bone(B::Pelvis);
        heft::GameObject* variant = PartFactory::Group(pelvis, "Trouser" + std::to_string(index));
        // The 0.04 of extra height goes with the 0.02 lift of the centre below: the lower edge
        // stays level with the pelvis and only the waistband rises.
        const Vec3 hips = p_.pelvisSize * Vec3(1.06f, 1.0f, 1.1f) + Vec3(0, 0.04f, 0);
        parts_.Add(variant->transform, "Hips", PartFactory::RoundedBox(hips, 0.07f), cloth,
                   {rig_.Primitive(B::Pelvis).center + Vec3(0, 0.02f, 0)});
        // The leg pieces hang from the leg bones, not from this group, so this list is what ties
        // them to their variant.
        auto* spread = variant->AddComponent<SkinVariant>();
        for (const bool left : {true, false})
            Leg(*spread, left, cut, cloth, trim);
        return variant;
    }

private:
    void Leg(SkinVariant& spread, bool left, const Cut& cut, const Color& cloth, const Color& trim) const {
        heft::Transform& thigh = rig_.bone(left ? B::UpperLegL : B::UpperLegR);
        heft::Transform& shin = rig_.bone(left ? B::LowerLegL : B::LowerLegR);
        const float outside = left ? -1.0f : 1.0f; // the body's left is -x
        const float len = p_.upperLegLength, len2 = p_.lowerLegLength;
        if (cut.longLegs) {
            const float r = 1.1f * p_.upperLegRadius + kLoose;
            const float r2 = 1.15f * p_.lowerLegRadius + kLoose;
            // The height includes the round ends, so the capsule reaches half a radius past both
            // hip and knee, overlapping the shin piece to cover the joint when it bends.
            Piece(spread, thigh, "TrouserLeg", PartFactory::Capsule(r, len + r), cloth,
                  {Vec3(0, -0.5f * len, 0)});
            Piece(spread, shin, "TrouserShin", PartFactory::Capsule(r2, len2 + 0.5f * r2), cloth,
                  {Vec3(0, -0.5f * len2 + 0.02f, 0)});
            // The cuff spans 0.04 to 0.10 above the ankle joint and stands 0.012 proud of the
            // shin.
            if (cut.cuffs)
                Piece(spread, shin, "Cuff", PartFactory::Cylinder(r2 + 0.012f, 0.06f), trim,
                      {Vec3(0, -len2 + 0.07f, 0)});
            if (cut.stripes) {
                // Centred just outside the leg's surface, the 0.02 thick strip is mostly sunk in
                // the cloth's side and shows by 0.012.
                Piece(spread, thigh, "Stripe", PartFactory::RoundedBox(Vec3(0.02f, len, 0.035f), 0.008f),
                      trim, {Vec3(outside * (r + 0.002f), -0.5f * len, 0)});
                Piece(spread, shin, "Stripe",
                      PartFactory::RoundedBox(Vec3(0.02f, len2 - 0.06f, 0.03f), 0.008f), trim,
                      {Vec3(outside * (r2 + 0.002f), -0.5f * len2, 0)});
            }
            return;
        }
        // Shorts: a wide leg rounded over the hip (so it turns smoothly when the leg lifts)
        // ending in a flat hem above the knee.
        const float r = 1.3f * p_.upperLegRadius + kLoose;
        // With the thigh's length as 1, the hem ends 0.28 above the knee.
        const float hem = 0.72f * len; // below the hip joint
        const float top = 0.5f * r;    // the dome's top above the joint
        // Centre and height put the ends at exactly +top and -hem. On tier 0, r is 1.3 * 0.088 +
        // 0.018 = 0.1324, so the dome rises 0.066 above the joint.
        Piece(spread, thigh, "ShortsLeg", PartFactory::Capsule(r, hem + top), cloth,
              {Vec3(0, 0.5f * (top - hem), 0)});
        // Fills out the capsule's rounded lower end: the cylinder's base lies at -hem, level with
        // the capsule's tip, which gives the flat edge.
        Piece(spread, thigh, "ShortsHem", PartFactory::Cylinder(r, 0.6f * r), cloth,
              {Vec3(0, 0.3f * r - hem, 0)});
        if (cut.stripes)
            Piece(spread, thigh, "Stripe", PartFactory::RoundedBox(Vec3(0.02f, hem, 0.04f), 0.008f), trim,
                  {Vec3(outside * (r + 0.002f), -0.5f * hem, 0)});
    }

    void Piece(SkinVariant& spread, heft::Transform& bone, const char* name, heft::MeshPtr mesh,
               const Color& color, const PartPlacement& at) const {
        // Every leg piece must go through here to be listed; the hips need no entry, being a child
        // of the group.
        spread.pieces.push_back(parts_.Add(bone, name, std::move(mesh), color, at));
    }

    const heft::HumanoidRig& rig_;
    const heft::HumanoidProportions& p_;
    const PartFactory& parts_;
};

} // namespace

std::vector<heft::GameObject*> TrouserDresser::Dress(const heft::HumanoidRig& rig, const TierShape& shape,
                                                     const CharacterPalette& palette,
                                                     const PartFactory& parts) {
    const TrouserBuilder builder(rig, shape, parts);
    std::vector<heft::GameObject*> variants;
    for (int i = 0; i < 3; ++i)
        variants.push_back(builder.Build(i, kCuts[i], palette.trouser[static_cast<std::size_t>(i)],
                                         palette.trouserTrim[static_cast<std::size_t>(i)]));
    return variants;
}
