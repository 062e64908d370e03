/*
 * Turns a power bar section into its name and its damage; SlapDamage takes its factors from
 * SlapMultiplier, so both agree.
 */
#include "game/duel/ColorSection.h"

std::string_view ColorSectionName(ColorSection section) {
    switch (section) {
    case ColorSection::Red:
        return "Red";
    case ColorSection::Orange:
        return "Orange";
    case ColorSection::Yellow:
        return "Yellow";
    case ColorSection::LightGreen:
        return "LightGreen";
    case ColorSection::Green:
        return "Green";
    }
    return "?";
}

std::optional<float> SlapMultiplier(ColorSection section) {
    switch (section) {
    case ColorSection::Green:
        return 1.2f;
    case ColorSection::Yellow:
        return 1.0f;
    case ColorSection::Red:
        return 0.8f;
    case ColorSection::Orange:
    case ColorSection::LightGreen:
        break;
    }
    // Numbers outside the enumeration end here too, not just the two sections above.
    return std::nullopt;
}

float SlapDamage(float baseDamage, ColorSection section) {
    // A base of 50 gives 60 on Green and 40 on Red; Orange has no factor, so 50 stays 50.
    return baseDamage * SlapMultiplier(section).value_or(1.0f);
}
