// The second result screen: over a dim backdrop, a green VICTORY panel or a red DEFEAT panel,
// each with the reward in gold by a coin, the orange five-fold ad button and the smaller red
// NO THANKS.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIResult.h"
#include "game/screens/Widgets.h"

using heft::GameObject;
using heft::Vec2;

namespace {

constexpr Vec2 kPanel{860, 900};
constexpr Vec2 kAds{560, 170};
constexpr Vec2 kNoThanks{380, 110};

// What one panel hands back for wiring. The pointers own nothing: the objects hang in the screen's
// hierarchy, and BuildUIResult copies them into the win or the lose fields of UIResult.
struct Outcome {
    GameObject* panel;
    heft::Button* ads;
    heft::Button* noThanks;
    heft::Label* reward;
};

// Runs once per outcome, so whatever differs between a win and a loss has to come in as an
// argument. Positions count from the centre of the body, which Widgets::Panel makes 77 units
// shorter than the panel: 900 gives 823, from 411.5 down to -411.5. The reward row covers 250 to
// 110, the ad button 25 to -145 and NO THANKS -185 to -295, so the three do not overlap.
Outcome OutcomePanel(heft::Transform& root, const char* name, const char* title, const ButtonColors& colors,
                     UIResult& screen) {
    const Widgets::PanelParts panel = Widgets::Panel(root, name, title, kPanel, colors);
    heft::Transform& body = *panel.body;
    GameObject* line = Widgets::Object("Reward", body, Vec2(600, 140));
    Widgets::Rect(*line).SetAnchoredPosition(Vec2(0, 180));
    GameObject* coin = Widgets::Object("Coin", line->transform, Vec2(120));
    Widgets::Rect(*coin).SetAnchoredPosition(Vec2(-170, 0));
    Widgets::Picture(*coin, "coin", ScreenPalette::kWhite);
    GameObject* amount = Widgets::Object("txtReward", line->transform, Vec2(400, 140));
    Widgets::Rect(*amount).SetAnchoredPosition(Vec2(80, 0));
    heft::Label* reward = Widgets::OutlinedText(*amount, "+0", 110, heft::Math::Hex(0xFFD23F));

    const Widgets::ButtonParts ads =
        Widgets::RoundedButton(body, "BtnAds", kAds, ScreenPalette::kOrange, "x5", "play");
    Widgets::Rect(*ads.root).SetAnchoredPosition(Vec2(0, -60));
    // The listener holds a reference to the UIResult, so the component must outlive this button;
    // it sits on the screen root above it.
    ads.button->onClick.AddListener([&screen] { screen.BtnAds(); });
    const Widgets::ButtonParts no =
        Widgets::RoundedButton(body, "BtnNoThanks", kNoThanks, ScreenPalette::kRed, "NO THANKS");
    Widgets::Rect(*no.root).SetAnchoredPosition(Vec2(0, -240));
    no.button->onClick.AddListener([&screen] { screen.BtnNoThanks(); });
    panel.panel->SetActive(false);
    return {panel.panel, ads.button, no.button, reward};
}

} // namespace

void BuildUIResult(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UIResult", false);
    auto* result = screen->gameObject().AddComponent<UIResult>();
    heft::Transform& root = screen->transform();
    Widgets::Backdrop(root);
    const Outcome win = OutcomePanel(root, "objWin", "VICTORY", ScreenPalette::kGreen, *result);
    const Outcome lose = OutcomePanel(root, "objLose", "DEFEAT", ScreenPalette::kRed, *result);
    // The component had to exist before the panels, because their listeners refer to it, so its
    // pointers stay null until these lines fill them.
    result->objWin = win.panel;
    result->objLose = lose.panel;
    result->btnAdsWin = win.ads;
    result->btnAdsLose = lose.ads;
    result->btnNoThankWin = win.noThanks;
    result->btnNoThankLose = lose.noThanks;
    result->txtRewardWin = win.reward;
    result->txtRewardLose = lose.reward;
}
