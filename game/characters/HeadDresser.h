#pragma once
// Dresses a rig's head: the head itself (skin, ears, nose), then its variants as child objects
// of the head bone, each shown alone by SkinManager:
//   faces  0 calm, 1 angry, 2 grinning (eyes, brows and mouth)
//   hair   0 short crop, 1 flat-top, 2 mohawk, 3 bald (an empty variant)
//   beards 0 none (an empty variant), 1 goatee with moustache, 2 full beard
// Hair colours follow the hair style; beards have one colour.

#include "engine/anim/HumanoidRig.h"

#include <vector>

namespace heft {
class GameObject;
}

struct CharacterPalette;
struct TierShape;
class PartFactory;

struct HeadVariants {
    std::vector<heft::GameObject*> faces, hair, beards;
};

class HeadDresser {
public:
    static HeadVariants Dress(const heft::HumanoidRig& rig, int tier, const TierShape& shape,
                              const CharacterPalette& palette, const PartFactory& parts);
};
