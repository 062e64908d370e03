#pragma once
// How the tables dress a character: a body model by muscle tier (DataUpgrade.Muscle,
// DataLevel.Muscle) and a variant of each skin part (DataLevel's Face, Hair, Trouser, Beard and
// the player's look in tuning.json). The counts are those the character models carry
// (game/characters/CharacterModels.h builds that many); content's ids must stay below them
// (ContentRanges.h).

// Skin ids of a character: indices into each part's variants.
struct CharacterLook {
    int face = 0, hair = 0, trouser = 0, beard = 0;
};

inline constexpr int kMuscleTiers = 4;
// How many variants of each skin part every body model carries.
inline constexpr CharacterLook kSkinVariants{3, 4, 3, 3};
