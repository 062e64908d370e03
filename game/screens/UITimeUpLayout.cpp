// The time-up screen over a dim backdrop: the title banner in the upper third ("WELL DONE" or
// "TIME UP", on its own), and the revive panel with the countdown's ring, the orange revive
// button (an ad, with its play icon) in the lower third and the smaller red "NO THANKS".

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UITimeUp.h"
#include "game/screens/Widgets.h"

using heft::Color;
using heft::GameObject;
using heft::Vec2;

namespace {
constexpr Vec2 kTitle{900, 230};
constexpr float kTitleY = 330; // from the centre
constexpr Vec2 kPanel{860, 1000};
constexpr float kPanelY = -160;
constexpr float kGauge = 340;
constexpr Vec2 kRevive{560, 170};
constexpr Vec2 kNoThanks{380, 110};
} // namespace

void BuildUITimeUp(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UITimeUp", false);
    auto* timeUp = screen->gameObject().AddComponent<UITimeUp>();
    heft::Transform& root = screen->transform();
    Widgets::Backdrop(root);

    // The banner is the title object's own picture; its first child is the title's label.
    GameObject* title = Widgets::Object("objTitleTimeUp", root, kTitle);
    Widgets::Rect(*title).SetAnchoredPosition(Vec2(0, kTitleY));
    Widgets::Banner(*title, kTitle, ScreenPalette::kOrange);
    Widgets::OutlinedText(*Widgets::Filling("Title", title->transform), "TIME UP", 130);
    title->SetActive(false);

    const Widgets::PanelParts panel =
        Widgets::Panel(root, "objPopupTimeUp", "CONTINUE?", kPanel, ScreenPalette::kBlue);
    Widgets::Rect(*panel.panel).SetAnchoredPosition(Vec2(0, kPanelY));
    heft::Transform& body = *panel.body;
    GameObject* gauge = Widgets::Object("Gauge", body, Vec2(kGauge));
    Widgets::Rect(*gauge).SetAnchoredPosition(Vec2(0, 200));
    Widgets::Picture(*gauge, "circle", ScreenPalette::kPanelShade);
    GameObject* fill = Widgets::Object("imgFill", gauge->transform, Vec2(kGauge));
    heft::Image* ring = Widgets::Picture(*fill, "ring", ScreenPalette::kOrange.base);
    ring->type = heft::ImageType::Filled;
    ring->fillMethod = heft::FillMethod::Radial360;
    ring->fillOrigin = heft::FillOrigin::Top;
    GameObject* seconds = Widgets::Filling("txtTime", gauge->transform);
    timeUp->txtTime = Widgets::OutlinedText(*seconds, "5", 170);
    timeUp->imgFill = ring;

    GameObject* offer = Widgets::Object("Offer", body, Vec2(kPanel.x - 80, 60));
    Widgets::Rect(*offer).SetAnchoredPosition(Vec2(0, -30));
    Widgets::OutlinedText(*offer, "Watch a video for 15 more seconds", 40, ScreenPalette::kInk, Color(0.0f));

    const Widgets::ButtonParts revive = Widgets::RoundedButton(body, UITimeUp::kReviveControl, kRevive,
                                                               ScreenPalette::kOrange, "REVIVE", "play");
    Widgets::Rect(*revive.root).SetAnchoredPosition(Vec2(0, -190));
    revive.button->onClick.AddListener([timeUp] { timeUp->BtnRevive(); });
    const Widgets::ButtonParts decline =
        Widgets::RoundedButton(body, UITimeUp::kNoThanksControl, kNoThanks, ScreenPalette::kRed, "NO THANKS");
    Widgets::Rect(*decline.root).SetAnchoredPosition(Vec2(0, -365));
    decline.button->onClick.AddListener([timeUp] { timeUp->BtnNoThank(); });
    panel.panel->SetActive(false);

    timeUp->objTitleTimeUp = title;
    timeUp->objPopupTimeUp = panel.panel;
}
