#pragma once
// Dresses a rig's trunk and limbs for its tier: skin, muscles, the shirt (T-shirt, tank top or
// bare chest with the champion's belt), wristbands and shoes. The head and the trousers are
// dressed by HeadDresser and TrouserDresser.

#include "engine/anim/HumanoidRig.h"

struct CharacterPalette;
struct TierShape;
class PartFactory;

class BodyDresser {
public:
    static void Dress(const heft::HumanoidRig& rig, int tier, const TierShape& shape,
                      const CharacterPalette& palette, const PartFactory& parts);

private:
    static void Torso(const heft::HumanoidRig& rig, int tier, const TierShape& shape,
                      const CharacterPalette& palette, const PartFactory& parts);
    static void BareChest(const heft::HumanoidRig& rig, int tier, const TierShape& shape,
                          const CharacterPalette& palette, const PartFactory& parts);
    static void Arm(const heft::HumanoidRig& rig, bool left, int tier, const TierShape& shape,
                    const CharacterPalette& palette, const PartFactory& parts);
    static void Leg(const heft::HumanoidRig& rig, bool left, int tier, const TierShape& shape,
                    const CharacterPalette& palette, const PartFactory& parts);
};
