#pragma once
// The three upgrades sold before play on the hole game's screen, one row each, in the order
// their cards stand (Timer at the top) and the tutorial shows them. Everything that differs from
// one upgrade to another is in its row: the stored level, the card's controls, texts and
// picture, the sound, the analytics and the ad's placement. The screen (UIMiniGameAttackHole),
// its layout, the tutorial and the screens' bot iterate the rows; a fourth upgrade is a row, its
// handler, its stored level (PlayerPrefSave) and its card's fields on the screen.

#include "engine/core/Math.h"

#include <array>
#include <cstddef>

namespace heft {
class GameObject;
class Label;
} // namespace heft
class Tutorial;
class UIMiniGameAttackHole;

struct Upgrade {
    using Hud = UIMiniGameAttackHole;

    const char* name;       // in the dump and the money ledger's causes
    const char* button;     // the card's control, named after its handler
    void (Hud::*handler)(); // ButtonTimer, ...: presses this upgrade
    int (*read)();          // the stored level (PlayerPrefSave)
    void (*write)(int);
    const char* levelLabel; // the control of the card's next level...
    const char* prefix;     // ...which reads this and the level ("Timer: Lv.3")
    const char* icon;       // the card's picture (UI atlas) and its size in canvas units
    heft::Vec2 iconSize;
    heft::Label* Hud::*txtLevel; // the card's parts on the screen
    heft::Label* Hud::*txtPrice;
    heft::GameObject* Hud::*objPrice; // the badges: price, ad, max
    heft::GameObject* Hud::*objAds;
    heft::GameObject* Hud::*objMax;
    int sound;                                   // played on a press (AudioTuning)
    void (*paidEvent)();                         // analytics of a paid upgrade...
    void (*adEvent)();                           // ...and of one asked for through an ad
    const char* placement;                       // of its ad request
    heft::GameObject* Tutorial::*tutorialButton; // the card the tutorial's step copies
};

// Timer, Size, Power.
extern const std::array<Upgrade, 3> kUpgrades;

// The row whose handler is `handler`.
const Upgrade& UpgradeOf(void (UIMiniGameAttackHole::*handler)());
// The row's place in kUpgrades.
std::size_t IndexOf(const Upgrade& upgrade);
