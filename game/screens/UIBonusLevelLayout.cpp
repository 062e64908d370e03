// The bonus screen: a green panel over a dim backdrop with a big coin, the money earned in gold
// and the green claim button in the lower third, grey and "CLAIMED" once paid; the coins of the
// money effect burst round the big coin once the reward is paid.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/SpentLook.h"
#include "game/screens/UIBonusLevel.h"
#include "game/screens/Widgets.h"

#include <cmath>

using heft::Color;
using heft::GameObject;
using heft::Vec2;

namespace {
constexpr Vec2 kPanel{860, 900};
constexpr float kPanelY = -120;
constexpr float kCoin = 230;
constexpr float kCoinY = 190;
constexpr Vec2 kClaim{520, 160};
constexpr int kBurstCoins = 8;
constexpr float kBurstRadius = 180;
constexpr float kBurstCoin = 70;

// Small coins on an arc over and beside the big one, clear of the amount below it.
GameObject* BuildMoneyBurst(heft::Transform& body) {
    GameObject* burst = Widgets::Object("fxMoney", body, Vec2(2 * kBurstRadius));
    Widgets::Rect(*burst).SetAnchoredPosition(Vec2(0, kCoinY));
    for (int i = 0; i < kBurstCoins; ++i) {
        const float angle = heft::Math::kPi * (-0.2f + 1.4f * float(i) / (kBurstCoins - 1));
        GameObject* coin =
            Widgets::Object("Coin", burst->transform, Vec2(kBurstCoin * (i % 2 ? 0.75f : 1.0f)));
        Widgets::Rect(*coin).SetAnchoredPosition(Vec2(std::cos(angle), std::sin(angle)) * kBurstRadius);
        Widgets::Picture(*coin, "coin", ScreenPalette::kWhite);
    }
    burst->SetActive(false);
    return burst;
}

} // namespace

void BuildUIBonusLevel(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UIBonusLevel", false);
    auto* bonus = screen->gameObject().AddComponent<UIBonusLevel>();
    heft::Transform& root = screen->transform();
    Widgets::Backdrop(root);
    const Widgets::PanelParts panel =
        Widgets::Panel(root, "Panel", "BONUS LEVEL", kPanel, ScreenPalette::kGreen);
    Widgets::Rect(*panel.panel).SetAnchoredPosition(Vec2(0, kPanelY));
    heft::Transform& body = *panel.body;

    GameObject* glow = Widgets::Object("Glow", body, Vec2(kCoin * 1.9f));
    Widgets::Rect(*glow).SetAnchoredPosition(Vec2(0, kCoinY));
    Widgets::Picture(*glow, "dot", Color(1.0f, 0.85f, 0.3f, 0.6f));
    GameObject* coin = Widgets::Object("Coin", body, Vec2(kCoin));
    Widgets::Rect(*coin).SetAnchoredPosition(Vec2(0, kCoinY));
    Widgets::Picture(*coin, "coin", ScreenPalette::kWhite);
    bonus->fxMoney = BuildMoneyBurst(body);

    GameObject* reward = Widgets::Object("txtReward", body, Vec2(kPanel.x - 60, 150));
    Widgets::Rect(*reward).SetAnchoredPosition(Vec2(0, -20));
    bonus->txtReward = Widgets::OutlinedText(*reward, "+0", 130, heft::Math::Hex(0xFFD23F));
    GameObject* caption = Widgets::Object("Caption", body, Vec2(kPanel.x - 60, 60));
    Widgets::Rect(*caption).SetAnchoredPosition(Vec2(0, -120));
    Widgets::OutlinedText(*caption, "MONEY EARNED", 44, ScreenPalette::kInk, Color(0.0f));

    const Widgets::ButtonParts claim = Widgets::RoundedButton(body, UIBonusLevel::kNextStageControl, kClaim,
                                                              ScreenPalette::kGreen, "CLAIM", "coin");
    Widgets::Rect(*claim.root).SetAnchoredPosition(Vec2(0, -280));
    bonus->btnNextStage = claim.button; // the screen binds its handler on its first frame
    // Paid, it stays 3 s on screen: grey and "CLAIMED", not pressable-looking (SpentLook recolours
    // it, so the button's own disabled tint stays off).
    claim.button->disabledColor = Color(1.0f);
    auto* spent = claim.root->AddComponent<SpentLook>();
    spent->button = claim.button;
    spent->lip = claim.root->GetComponent<heft::Image>();
    spent->face = claim.face->gameObject().GetComponent<heft::Image>();
    spent->label = claim.label;
    spent->spentText = "CLAIMED";
}
