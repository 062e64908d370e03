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
