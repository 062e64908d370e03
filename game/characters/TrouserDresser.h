#pragma once
// The trousers variants of a body model: 0 jeans with rolled cuffs, 1 gym shorts with side
// stripes, 2 track pants with side stripes. Each variant's object sits on the pelvis (the hips)
// and names its leg pieces, which hang from the leg bones, in a SkinVariant.

#include "engine/anim/HumanoidRig.h"

#include <vector>

namespace heft {
class GameObject;
}

struct CharacterPalette;
struct TierShape;
class PartFactory;

class TrouserDresser {
public:
    static std::vector<heft::GameObject*> Dress(const heft::HumanoidRig& rig, const TierShape& shape,
                                                const CharacterPalette& palette, const PartFactory& parts);
};
