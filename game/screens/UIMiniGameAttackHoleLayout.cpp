// The hole game's screen: the level badge and the attempt under the counters, the power bar,
// the top buttons (replay, zoom) at the left under the money, the boosts in a column at the
// right under the settings button, the three upgrade cards along the bottom edge, low enough
// that the strongman and the weights around him stay in sight above them, and the start hint
// over his head. Only the buttons take touches: a tap anywhere else reaches the hole game.
// Controls are named after the handler they call.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseUI.h"
#include "game/screens/Boosts.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIController.h"
#include "game/screens/UIMiniGameAttackHole.h"
#include "game/screens/Upgrades.h"
#include "game/screens/Widgets.h"

using heft::Color;
using heft::GameObject;
using heft::Transform;
using heft::Vec2;
using Hud = UIMiniGameAttackHole;

namespace {

constexpr float kRowTop = 248;    // from the top: the row under the counters
constexpr float kTopButton = 150; // replay and zoom
constexpr float kGap = 24;        // between neighbouring controls
constexpr Vec2 kLevelBadge{320, 112};
constexpr float kAttemptTop = 372;
constexpr Vec2 kPowerBar{640, 60};
constexpr float kPowerBarTop = 452;
constexpr float kBoost = 170;     // the boosts' round buttons
constexpr float kBoostTop = 560;  // the first boost's top edge
constexpr float kBoostStep = 240; // from one boost's top to the next one's
// The upgrade cards stand in a column at the bottom right, where the boosts take over once play
// starts: the middle of the bottom edge stays clear for the strongman and the timer at his feet
// (the camera puts them 170 to 420 units above the canvas's bottom edge before play on a 9:16, a
// tall or a wide screen), and the column ends under the start hint.
constexpr Vec2 kCard{372, 150};
constexpr float kCardGap = 18;
constexpr float kFace = kCard.y - Widgets::kLip; // the card's face, over its lip
constexpr float kIconBack = 92;                  // the disc behind a card's icon, at its left
constexpr float kInset = 14;                     // from the face's edges to its content
// The level and the badge share the face right of the icon, the level over the badge.
constexpr float kTextLeft = -kCard.x / 2 + kInset + kIconBack + 10;
constexpr float kTextWidth = kCard.x / 2 - kInset - kTextLeft;
constexpr Vec2 kBadge{kTextWidth, 58};
// The start hint's bottom edge, as a share of the canvas's height: over his head, which the
// camera keeps at a quarter of the height from the bottom on every shape of screen.
constexpr float kHintBottom = 0.3125f;
const Color kGold = heft::Math::Hex(0xFFD23F);

void BuildLevelInfo(Transform& root, Hud& hud) {
    GameObject* badge = Widgets::Object("LevelBadge", root);
    Widgets::Rect(*badge).Anchor(Vec2(0.5f, 1.0f), kLevelBadge, Vec2(0, -kRowTop));
    Widgets::PillFrame(*badge, kLevelBadge);
    // "LEVEL" ends a little left of the middle, the number starts a little right of it.
    GameObject* caption =
        Widgets::Object("Caption", badge->transform, Vec2(kLevelBadge.x / 2, kLevelBadge.y));
    Widgets::Rect(*caption).SetAnchoredPosition(Vec2(-kLevelBadge.x / 4 + 8, 0));
    Widgets::OutlinedText(*caption, "LEVEL", 46)->alignment = heft::TextAlign::Right;
    GameObject* number =
        Widgets::Object("txtLevel", badge->transform, Vec2(kLevelBadge.x / 2, kLevelBadge.y));
    Widgets::Rect(*number).SetAnchoredPosition(Vec2(kLevelBadge.x / 4 + 18, 0));
    hud.txtLevel = Widgets::OutlinedText(*number, "1", 76, kGold);
    hud.txtLevel->alignment = heft::TextAlign::Left;

    GameObject* attempt = Widgets::Object("txtAttemp", root);
    Widgets::Rect(*attempt).Anchor(Vec2(0.5f, 1.0f), Vec2(600, 56), Vec2(0, -kAttemptTop));
    hud.txtAttemp = Widgets::OutlinedText(*attempt, "ATTEMPT: 1", 44);
}

// A thick rounded bar filled left to right, with a dumbbell over its left end.
void BuildPowerBar(Transform& root, Hud& hud) {
    constexpr float kInset = 9;
    GameObject* track = Widgets::Object("PowerBar", root);
    Widgets::Rect(*track).Anchor(Vec2(0.5f, 1.0f), kPowerBar, Vec2(20, -kPowerBarTop));
    Widgets::PillFrame(*track, kPowerBar);
    GameObject* fill = Widgets::Filling("imgFillLevel", track->transform);
    Widgets::Rect(*fill).sizeDelta = Vec2(-2 * kInset);
    heft::Image* bar = Widgets::Picture(*fill, nullptr, ScreenPalette::kOrange.base);
    bar->gradient = true;
    bar->colorTop = ScreenPalette::kOrange.light;
    bar->cornerRadius = (kPowerBar.y - 2 * kInset) / 2;
    bar->type = heft::ImageType::Filled;
    bar->fillMethod = heft::FillMethod::Horizontal;
    bar->fillAmount = 0;
    hud.imgFillLevel = bar;
    GameObject* icon = Widgets::Object("Icon", track->transform, Vec2(150, 75));
    Widgets::Rect(*icon).SetAnchoredPosition(Vec2(-kPowerBar.x / 2 - 20, 0));
    Widgets::Picture(*icon, "dumbbell", ScreenPalette::kWhite)->preserveAspect = true;
}

GameObject* Group(const char* name, Transform& root) {
    GameObject* group = Widgets::Filling(name, root);
    group->SetActive(false); // until the first hole game has loaded
    return group;
}

void BuildTopButtons(Transform& root, Hud& hud) {
    hud.groupBtnTop = Group("groupBtnTop", root);
    const struct {
        const char* name;
        const char* icon;
        void (Hud::*press)();
    } buttons[] = {{"ButtonRePlay", "replay", &Hud::ButtonRePlay},
                   {"ButtonZoomCam", "zoom", &Hud::ButtonZoomCam}};
    float x = ScreenCanvas::kSide;
    for (const auto& b : buttons) {
        const Widgets::ButtonParts button = Widgets::RoundedButton(
            hud.groupBtnTop->transform, b.name, Vec2(kTopButton), ScreenPalette::kBlue, "", b.icon);
        Widgets::Rect(*button.root).Anchor(Vec2(0, 1), Vec2(kTopButton), Vec2(x, -kRowTop));
        button.button->onClick.AddListener([&hud, press = b.press] { (hud.*press)(); });
        x += kTopButton + kGap;
    }
}

// The small "play" disc on an ad button's top-right corner.
void AdBadge(Transform& button, float size, float buttonSize) {
    GameObject* badge = Widgets::Object("AdBadge", button, Vec2(size));
    Widgets::Rect(*badge).SetAnchoredPosition(Vec2(buttonSize * 0.36f, buttonSize * 0.36f));
    heft::Image* disc = Widgets::Picture(*badge, nullptr, ScreenPalette::kWhite);
    disc->cornerRadius = size / 2;
    disc->outlineWidth = 5;
    disc->outlineColor = ScreenPalette::kOrange.lip;
    GameObject* play = Widgets::Object("Play", badge->transform, Vec2(size * 0.5f));
    Widgets::Rect(*play).SetAnchoredPosition(Vec2(size * 0.04f, 0));
    Widgets::Picture(*play, "play", ScreenPalette::kOrange.base);
}

void BuildBoosts(Transform& root, Hud& hud) {
    hud.groupBtnAds = Group("groupBtnAds", root);
    float top = kBoostTop;
    for (const Boost& b : kBoosts) {
        const Widgets::ButtonParts button = Widgets::RoundedButton(
            hud.groupBtnAds->transform, b.button, Vec2(kBoost), ScreenPalette::kOrange, "", b.icon);
        Widgets::Rect(*button.root).Anchor(Vec2(1, 1), Vec2(kBoost), Vec2(-ScreenCanvas::kSide, -top));
        button.button->onClick.AddListener([&hud, press = b.handler] { (hud.*press)(); });
        AdBadge(button.root->transform, 68, kBoost);
        GameObject* caption = Widgets::Object("Caption", button.root->transform, Vec2(kBoost + 60, 50));
        Widgets::Rect(*caption).SetAnchoredPosition(Vec2(0, -kBoost / 2 - 30));
        Widgets::OutlinedText(*caption, b.caption, 40);
        hud.*b.object = button.root;
        top += kBoostStep;
    }
}

// A badge along the bottom of a card: a pill in `colors` with an optional icon and a text.
GameObject* CardBadge(Transform& face, const char* name, const ButtonColors& colors, const char* icon,
                      const std::string& text, heft::Label** label) {
    GameObject* badge = Widgets::Object(name, face, kBadge);
    Widgets::Rect(*badge).SetAnchoredPosition(
        Vec2(kTextLeft + kTextWidth / 2, -kFace / 2 + kInset + kBadge.y / 2));
    heft::Image* pill = Widgets::Picture(*badge, nullptr, colors.base);
    pill->gradient = true;
    pill->colorTop = colors.light;
    pill->cornerRadius = kBadge.y / 2;
    pill->outlineWidth = 5;
    pill->outlineColor = colors.lip;
    const float iconSize = kBadge.y * 0.78f;
    if (icon) {
        GameObject* picture = Widgets::Object("Icon", badge->transform, Vec2(iconSize));
        Widgets::Rect(*picture).SetAnchoredPosition(Vec2(-kBadge.x / 2 + iconSize * 0.62f, 0));
        Widgets::Picture(*picture, icon, ScreenPalette::kWhite);
    }
    GameObject* caption = Widgets::Filling("Text", badge->transform);
    if (icon) {
        Widgets::Rect(*caption).sizeDelta = Vec2(-iconSize, 0);
        Widgets::Rect(*caption).SetAnchoredPosition(Vec2(iconSize / 2, 0));
    }
    heft::Label* written = Widgets::OutlinedText(*caption, text, 44, ScreenPalette::kWhite, colors.lip);
    if (label) *label = written;
    return badge;
}

// An upgrade card: its icon on a soft disc at the left, the next level, and under it the price,
// ad and max badges in one place (the max badge, over the other two, last). Its pivot is the
// middle of its bottom edge, `bottom` units above the canvas's.
void BuildCard(Transform& group, const Upgrade& upgrade, float bottom, Hud& hud) {
    const Widgets::ButtonParts card =
        Widgets::RoundedButton(group, upgrade.button, kCard, ScreenPalette::kBlue, "");
    heft::RectTransform& rect = Widgets::Rect(*card.root);
    rect.Anchor(Vec2(1, 0), kCard, Vec2(-ScreenCanvas::kSide - kCard.x / 2, bottom));
    rect.pivot = Vec2(0.5f, 0);
    card.button->onClick.AddListener([&hud, press = upgrade.handler] { (hud.*press)(); });
    Transform& face = card.face->transform();
    const float iconX = -kCard.x / 2 + kInset + kIconBack / 2;
    GameObject* disc = Widgets::Object("IconBack", face, Vec2(kIconBack));
    Widgets::Rect(*disc).SetAnchoredPosition(Vec2(iconX, 0));
    Widgets::Picture(*disc, "circle", Color(1, 1, 1, 0.22f));
    GameObject* icon = Widgets::Object("Icon", face, upgrade.iconSize);
    Widgets::Rect(*icon).SetAnchoredPosition(Vec2(iconX, 0));
    Widgets::Picture(*icon, upgrade.icon, ScreenPalette::kWhite)->preserveAspect = true;

    GameObject* level = Widgets::Object(upgrade.levelLabel, face, Vec2(kTextWidth, 48));
    Widgets::Rect(*level).SetAnchoredPosition(Vec2(kTextLeft + kTextWidth / 2, kFace / 2 - kInset - 24));
    // A card at the top level from the start keeps this: the refresh leaves it alone there.
    const std::string top = std::string(upgrade.prefix) + std::to_string(hud.maxLevelUpgrade);
    hud.*upgrade.txtLevel =
        Widgets::OutlinedText(*level, top, 40, ScreenPalette::kWhite, ScreenPalette::kBlue.lip);

    hud.*upgrade.objPrice =
        CardBadge(face, "Price", ScreenPalette::kGreen, "coin", "", &(hud.*upgrade.txtPrice));
    hud.*upgrade.objAds = CardBadge(face, "Ads", ScreenPalette::kOrange, "play", "FREE", nullptr);
    hud.*upgrade.objMax = CardBadge(face, "Max", ScreenPalette::kGrey, nullptr, "MAX", nullptr);
    (hud.*upgrade.objAds)->SetActive(false);
    (hud.*upgrade.objMax)->SetActive(false);
}

void BuildUpgrades(Transform& root, Hud& hud) {
    hud.groupBtnUpgrade = Group("groupBtnUpgrade", root);
    // The first row at the top, the last at the bottom.
    float bottom = ScreenCanvas::kBottom + static_cast<float>(kUpgrades.size() - 1) * (kCard.y + kCardGap);
    for (const Upgrade& card : kUpgrades) {
        BuildCard(hud.groupBtnUpgrade->transform, card, bottom, hud);
        bottom -= kCard.y + kCardGap;
    }
}

void BuildStartHint(Transform& root, Hud& hud) {
    GameObject* hint = Widgets::Object("objTut", root);
    heft::RectTransform& rect = Widgets::Rect(*hint);
    rect.Anchor(Vec2(0.5f, kHintBottom), Vec2(720, 110));
    rect.pivot = Vec2(0.5f, 0.0f);
    GameObject* hand = Widgets::Object("Hand", hint->transform, Vec2(110));
    Widgets::Rect(*hand).SetAnchoredPosition(Vec2(-250, 0));
    Widgets::Picture(*hand, "hand", ScreenPalette::kWhite);
    GameObject* text = Widgets::Filling("TapToStart", hint->transform);
    Widgets::Rect(*text).SetAnchoredPosition(Vec2(50, 0));
    Widgets::OutlinedText(*text, "TAP TO START", 64);
    hud.objTut = hint;
}

} // namespace

void BuildUIMiniGameAttackHole(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UIMiniGameAttackHole", false);
    auto* hud = screen->gameObject().AddComponent<UIMiniGameAttackHole>();
    hud->maxLevelUpgrade = screens.content.maxLevelUpgrade;
    screens.controller.UIMiniGameAttackHole = hud;
    Transform& root = screen->transform();
    BuildLevelInfo(root, *hud);
    BuildPowerBar(root, *hud);
    BuildTopButtons(root, *hud);
    BuildBoosts(root, *hud);
    BuildUpgrades(root, *hud);
    BuildStartHint(root, *hud);
}
