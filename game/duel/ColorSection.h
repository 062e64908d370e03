#pragma once
// A section of the duel's power bar, which decides a slap: Red a normal slap at 0.8 times the base
// damage, Yellow a normal one at 1.0, Green a mega slap at 1.2. Orange and LightGreen keep their
// numbers but no bar and no enemy ever lands on them.

#include <cstdint>
#include <optional>
#include <string_view>

enum class ColorSection : std::int32_t {
    Red = 0,
    Orange = 1,
    Yellow = 2,
    LightGreen = 3,
    Green = 4,
};

// The section's name as spelled above ("?" outside the enumeration).
std::string_view ColorSectionName(ColorSection section);

// The damage factor of a slap from this section (0.8, 1.0 or 1.2); none for Orange and LightGreen.
std::optional<float> SlapMultiplier(ColorSection section);
// The damage of a slap from this section with `baseDamage`, in single precision: the slap's, and
// the duel screen's preview of it under the arrow (a section without a factor: the base damage).
float SlapDamage(float baseDamage, ColorSection section);
