#pragma once
// The colours a character is dressed in: skin and shirt per muscle tier, then the variants'
// colours by variant number. The game's one palette is defined (and described) at the top of
// CharacterModels.cpp.

#include "engine/core/Math.h"

#include <array>

struct CharacterPalette {
    std::array<heft::Color, 4> skin;      // per tier: tanning as the body grows
    std::array<heft::Color, 4> shirt;     // per tier (tier 3 goes bare-chested: unused)
    std::array<heft::Color, 4> wristband; // per tier; transparent alpha 0 means none
    heft::Color belt, buckle;             // the champion's belt of the bare-chested tier
    heft::Color shoe, sole;
    heft::Color briefs; // under the trousers
    std::array<heft::Color, 3> trouser;
    std::array<heft::Color, 3> trouserTrim; // cuffs and stripes
    std::array<heft::Color, 3> hair;
    heft::Color beard, brow;
    heft::Color eyeWhite, pupil, mouth, teeth;
    heft::Color flash; // the warm red of the too-heavy flash
};
