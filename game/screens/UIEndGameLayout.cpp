// The duel's end screen: a panel over a backdrop that dims the duel but leaves the money counter
// at the top clear (the won coins fly there): the outcome, the muscle power line, the dial with
// its four bands and labels and its needle (pointing at the bands from inside them, so it never
// hides a label), the base reward, the orange ad button with the dial's reward in the lower
// third and the smaller red NO THANKS under it.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/RewardDial.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/Widgets.h"

#include <cmath>
#include <string>

using heft::Color;
using heft::GameObject;
using heft::Vec2;

namespace {

constexpr Vec2 kPanel{920, 1180};
constexpr float kPanelY = -150;    // its ribbon under the settings button
constexpr float kDialY = -55;      // the needle's foot, in the panel's body
constexpr float kDialRadius = 300; // the bands' outer edge
constexpr float kDialInner = 185;  // their inner edge
// The needle ends short of the bands, pointing at one: it never covers a band's label.
constexpr float kNeedle = kDialInner - 20;
constexpr float kNeedleWidth = 30;
constexpr Vec2 kReward{640, 180};
constexpr Vec2 kNoThanks{420, 120};

struct DialBand {
    float from, to; // needle angles, degrees, from > to
    Color color;
    const char* label;
};

// One band of the dial: a slice of a disc from angle `from` clockwise to `to` (0 is upright).
void Slice(heft::Transform& dial, const DialBand& band) {
    GameObject* slice = Widgets::Object("Band", dial, Vec2(2 * kDialRadius));
    heft::Image* image = Widgets::Picture(*slice, "circle", band.color);
    image->type = heft::ImageType::Filled;
    image->fillMethod = heft::FillMethod::Radial360;
    image->fillOrigin = heft::FillOrigin::Top;
    image->fillClockwise = true;
    image->fillAmount = (band.from - band.to) / 360.0f;
    slice->transform.SetLocalEulerAngles(heft::Vec3(0, 0, band.from));

    const float middle = (band.from + band.to) / 2 * heft::Math::kDeg2Rad;
    const float r = (kDialRadius + kDialInner) / 2;
    GameObject* label = Widgets::Object("Label", dial, Vec2(150, 70));
    Widgets::Rect(*label).SetAnchoredPosition(Vec2(-std::sin(middle), std::cos(middle)) * r);
    Widgets::OutlinedText(*label, band.label, 50);
}

void Dial(heft::Transform& body, UIEndGame& screen) {
    GameObject* dial = Widgets::Object("Dial", body, Vec2(2 * kDialRadius));
    Widgets::Rect(*dial).SetAnchoredPosition(Vec2(0, kDialY));
    // The labels write their decimal mark as Convert writes the rewards beside them (9,1K).
    const DialBand bands[] = {
        {RewardDial::kEnd, RewardDial::kLowEdge, heft::Math::Hex(0x5AA9F0), "x1,5"},
        {RewardDial::kLowEdge, RewardDial::kMiddleEdge, heft::Math::Hex(0x3FCB5A), "x2"},
        {RewardDial::kMiddleEdge, RewardDial::kHighEdge, heft::Math::Hex(0xFF9A12), "x2,5"},
        {RewardDial::kHighEdge, -RewardDial::kEnd, heft::Math::Hex(0xE8413A), "x3"},
    };
    // The bands' outer rim first, then the bands, then the panel's colour over their middle.
    for (const DialBand& band : bands)
        Slice(dial->transform, band);
    GameObject* inner = Widgets::Object("Inner", dial->transform, Vec2(2 * kDialInner));
    Widgets::Picture(*inner, "circle", ScreenPalette::kPanel);

    GameObject* needle = Widgets::Object("objArrow", dial->transform, Vec2(kNeedleWidth, kNeedle));
    heft::RectTransform& rect = Widgets::Rect(*needle);
    rect.pivot = Vec2(0.5f, 0.0f); // turns about its foot, the dial's centre
    rect.SetAnchoredPosition(Vec2(0.0f));
    heft::Image* shaft = Widgets::Picture(*needle, nullptr, ScreenPalette::kInk);
    shaft->cornerRadius = kNeedleWidth / 2;
    GameObject* hub = Widgets::Object("Hub", dial->transform, Vec2(80));
    Widgets::Picture(*hub, "circle", ScreenPalette::kInk);
    screen.objArrow = &rect;
}

// The dim backdrop, clear at the top where the counters are.
void Backdrop(heft::Transform& root) {
    heft::Image* dim = Widgets::Backdrop(root)->GetComponent<heft::Image>();
    dim->gradient = true;
    dim->colorTop = Color(0, 0, 0, 0);
}

} // namespace

void BuildUIEndGame(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UIEndGame", false);
    auto* end = screen->gameObject().AddComponent<UIEndGame>();
    heft::Transform& root = screen->transform();
    Backdrop(root);

    const Widgets::PanelParts panel =
        Widgets::Panel(root, "Panel", "SLAP DUEL", kPanel, ScreenPalette::kGreen);
    Widgets::Rect(*panel.panel).SetAnchoredPosition(Vec2(0, kPanelY));
    screen->PopupShow = panel.panel;
    screen->curve = Widgets::PopInCurve();
    heft::Transform& body = *panel.body;

    GameObject* title = Widgets::Object("txtTitle", body, Vec2(kPanel.x, 140));
    Widgets::Rect(*title).SetAnchoredPosition(Vec2(0, 420));
    end->txtTitle = Widgets::OutlinedText(*title, "YOU WIN!", 120, heft::Math::Hex(0xFFD23F));
    GameObject* power = Widgets::Object("txtDamage", body, Vec2(kPanel.x, 80));
    Widgets::Rect(*power).SetAnchoredPosition(Vec2(0, 315));
    end->txtDamage = Widgets::OutlinedText(*power, "MUSCLE POWER: 0%", 60);

    Dial(body, *end);

    GameObject* origin = Widgets::Object("Reward", body, Vec2(500, 100));
    Widgets::Rect(*origin).SetAnchoredPosition(Vec2(0, -150));
    GameObject* coin = Widgets::Object("fxMoney", origin->transform, Vec2(90));
    Widgets::Rect(*coin).SetAnchoredPosition(Vec2(-130, 0));
    Widgets::Picture(*coin, "coin", ScreenPalette::kWhite);
    GameObject* amount = Widgets::Object("txtRewardOrigin", origin->transform, Vec2(320, 100));
    Widgets::Rect(*amount).SetAnchoredPosition(Vec2(70, 0));
    end->txtRewardOrigin = Widgets::OutlinedText(*amount, "0", 80);
    end->fxMoney = coin;

    const Widgets::ButtonParts ad =
        Widgets::RoundedButton(body, UIEndGame::kRewardControl, kReward, ScreenPalette::kOrange, "0", "play");
    Widgets::Rect(*ad.root).SetAnchoredPosition(Vec2(0, -295));
    ad.button->onClick.AddListener([end] { end->btnReward(); });
    end->txtReward = ad.label;
    end->buttonReward = ad.button;
    const Widgets::ButtonParts no = Widgets::RoundedButton(body, UIEndGame::kNoThanksControl, kNoThanks,
                                                           ScreenPalette::kRed, "NO THANKS");
    Widgets::Rect(*no.root).SetAnchoredPosition(Vec2(0, -475));
    no.button->onClick.AddListener([end] { end->btnNothank(); });
    end->buttonNoThank = no.button;
}
