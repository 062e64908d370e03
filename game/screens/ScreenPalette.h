#pragma once
// The screens' colours, in one place so every screen reads as the same game: buttons coloured
// by meaning (green go, blue neutral, orange-gold ad reward, red danger or "no thanks", grey
// not available), the dark ink that outlines numbers and titles, panels, pills and the sky
// of the hole game's park behind the loading screen.

#include "engine/core/Math.h"

struct ButtonColors {
    heft::Color light; // the top of the face's gradient
    heft::Color base;  // the bottom of the face
    heft::Color lip;   // the darker edge under the face, and the label's outline
};

namespace ScreenPalette {

inline const ButtonColors kGreen{heft::Math::Hex(0x86EA8F), heft::Math::Hex(0x34B853),
                                 heft::Math::Hex(0x1E7F37)};
inline const ButtonColors kBlue{heft::Math::Hex(0x82C1FF), heft::Math::Hex(0x3587EC),
                                heft::Math::Hex(0x1B55A8)};
inline const ButtonColors kOrange{heft::Math::Hex(0xFFD06A), heft::Math::Hex(0xFF9A12),
                                  heft::Math::Hex(0xB86200)};
inline const ButtonColors kRed{heft::Math::Hex(0xFF8E7E), heft::Math::Hex(0xEC4B3B),
                               heft::Math::Hex(0xA1281C)};
inline const ButtonColors kGrey{heft::Math::Hex(0xCDD1DA), heft::Math::Hex(0x9AA0AE),
                                heft::Math::Hex(0x666C7B)};

inline const heft::Color kInk = heft::Math::Hex(0x1E2235); // outlines, dark text
inline const heft::Color kWhite{1.0f};
inline const heft::Color kPanel{1.0f, 1.0f, 1.0f, 0.96f};         // popup panels
inline const heft::Color kPanelShade = heft::Math::Hex(0xE6ECF5); // rows inside a panel
inline const heft::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};      // dims the game behind a popup
inline const heft::Color kPill{0.118f, 0.133f, 0.208f, 0.62f};    // counters' frames (ink, see-through)
inline const heft::Color kSkyTop = heft::Math::Hex(0x4BAEF0);
inline const heft::Color kSkyBottom = heft::Math::Hex(0xC8EEFF);
inline const heft::Color kGrassTop = heft::Math::Hex(0x8FD872);
inline const heft::Color kGrass = heft::Math::Hex(0x5DB84A);

} // namespace ScreenPalette
