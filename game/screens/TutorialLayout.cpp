// The tutorial screen, over the hole game's screen: the darkening backdrop (it takes every
// touch, so only the copied button answers) with a line saying what to do, and the pointing
// hand, whose picture stands below and right of its object so the finger tip rests on the
// middle of the copy. The tutorial moves the hand over the copy each step.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIController.h"
#include "game/screens/UIMiniGameAttackHole.h"
#include "game/screens/Upgrades.h"
#include "game/screens/Widgets.h"

using heft::Color;
using heft::GameObject;
using heft::Vec2;

namespace {
constexpr float kHand = 170;
constexpr Vec2 kFingerTip{-0.12f, 0.86f}; // in half hand sizes from the picture's centre
constexpr Vec2 kPointAt{50, 75};          // from the card's pivot (its bottom middle): its middle
} // namespace

void BuildTutorial(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "Tutorial", false);
    heft::Transform& root = screen->transform();
    auto* tutorial = screen->gameObject().AddComponent<Tutorial>();

    GameObject* black = Widgets::Filling("panelBlack", root);
    Widgets::Picture(*black, nullptr, Color(0, 0, 0, 0.7f), true);
    GameObject* line = Widgets::Object("Line", black->transform, Vec2(1080 - 2 * ScreenCanvas::kSide, 90));
    Widgets::Rect(*line).SetAnchoredPosition(Vec2(0, 120));
    Widgets::OutlinedText(*line, "UPGRADE YOUR STRONGMAN!", 56);
    black->SetActive(false);

    GameObject* hand = Widgets::Object("objHand", root, Vec2(0.0f));
    GameObject* picture = Widgets::Object("Hand", hand->transform, Vec2(kHand));
    Widgets::Rect(*picture).SetAnchoredPosition(kPointAt - kFingerTip * (kHand / 2));
    Widgets::Picture(*picture, "hand", ScreenPalette::kWhite);
    hand->SetActive(false);

    tutorial->panelBlack = black;
    tutorial->objHand = hand;
    const UIMiniGameAttackHole& hud = *screens.controller.UIMiniGameAttackHole;
    for (const Upgrade& upgrade : kUpgrades) {
        heft::Transform* card = hud.groupBtnUpgrade->transform.Find(upgrade.button);
        tutorial->*upgrade.tutorialButton = card ? &card->gameObject() : nullptr;
    }
}
