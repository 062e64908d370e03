// The new weight's screen: a popup over a dim backdrop with the weight's picture on a soft glow,
// its name, a line saying it can be lifted from now on, and the green button that closes it.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UINewWeight.h"
#include "game/screens/Widgets.h"

using heft::Color;
using heft::GameObject;
using heft::Vec2;

namespace {
constexpr Vec2 kPanel{860, 980};
constexpr float kIconScale = 3; // the picture at its native size, shown three times as big
constexpr Vec2 kCollect{520, 170};
} // namespace

void BuildUINewWeight(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UINewWeight", false);
    auto* newWeight = screen->gameObject().AddComponent<UINewWeight>();
    heft::Transform& root = screen->transform();
    Widgets::Backdrop(root);
    const Widgets::PanelParts panel =
        Widgets::Panel(root, "Panel", "NEW WEIGHT!", kPanel, ScreenPalette::kOrange);
    screen->PopupShow = panel.panel;
    screen->curve = Widgets::PopInCurve();
    heft::Transform& body = *panel.body;

    GameObject* glow = Widgets::Object("Glow", body, Vec2(560));
    Widgets::Rect(*glow).SetAnchoredPosition(Vec2(0, 150));
    Widgets::Picture(*glow, "dot", Color(1.0f, 0.85f, 0.3f, 0.8f));
    GameObject* icon = Widgets::Object("iconWeight", glow->transform, Vec2(128));
    icon->transform.SetLocalScale(heft::Vec3(kIconScale, kIconScale, 1));
    newWeight->iconWeight = Widgets::Picture(*icon, nullptr, ScreenPalette::kWhite);

    GameObject* name = Widgets::Object("txtName", body, Vec2(kPanel.x - 80, 90));
    Widgets::Rect(*name).SetAnchoredPosition(Vec2(0, -110));
    newWeight->txtName = Widgets::OutlinedText(*name, "", 72, ScreenPalette::kInk, Color(0.0f));
    newWeight->weightNames = screens.content.weightNames;

    GameObject* line = Widgets::Object("Line", body, Vec2(kPanel.x - 80, 70));
    Widgets::Rect(*line).SetAnchoredPosition(Vec2(0, -190));
    Widgets::OutlinedText(*line, "You can lift it from now on!", 48, ScreenPalette::kInk, Color(0.0f));

    const Widgets::ButtonParts collect =
        Widgets::RoundedButton(body, UINewWeight::kCloseControl, kCollect, ScreenPalette::kGreen, "GREAT!");
    Widgets::Rect(*collect.root).SetAnchoredPosition(Vec2(0, -340));
    collect.button->onClick.AddListener([newWeight] { newWeight->OnClosePopup(); });
}
