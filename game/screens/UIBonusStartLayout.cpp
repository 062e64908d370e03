// The bonus level's banner: a gold ribbon over the upper middle of the map, where the strongman
// is not, with "BONUS LEVEL!" on it and its line under it. Nothing of it takes touches.

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIBonusStart.h"
#include "game/screens/Widgets.h"

using heft::GameObject;
using heft::Vec2;

namespace {
constexpr Vec2 kRibbon{920, 220};
constexpr float kRibbonY = 290; // from the centre: under the power bar, over his head
const ButtonColors kGold{heft::Math::Hex(0xFFE27A), heft::Math::Hex(0xFFB020), heft::Math::Hex(0xC77800)};
} // namespace

void BuildUIBonusStart(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UIBonusStart", false);
    screen->gameObject().AddComponent<UIBonusStart>();
    screen->isAutoHide = true;
    screen->soundOpen = true;
    GameObject* ribbon = Widgets::Object("Ribbon", screen->transform(), kRibbon);
    Widgets::Rect(*ribbon).SetAnchoredPosition(Vec2(0, kRibbonY));
    Widgets::Banner(*ribbon, kRibbon, kGold);
    GameObject* title = Widgets::Object("Title", ribbon->transform, Vec2(kRibbon.x, 140));
    Widgets::Rect(*title).SetAnchoredPosition(Vec2(0, 22));
    Widgets::OutlinedText(*title, "BONUS LEVEL!", 112, ScreenPalette::kWhite, kGold.lip);
    GameObject* line = Widgets::Object("Line", ribbon->transform, Vec2(kRibbon.x, 60));
    Widgets::Rect(*line).SetAnchoredPosition(Vec2(0, -68));
    Widgets::OutlinedText(*line, "Grab all you can!", 52, ScreenPalette::kWhite, kGold.lip);
    screen->PopupShow = ribbon;
    screen->curve = Widgets::PopInCurve();
}
