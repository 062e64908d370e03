#pragma once
// The three boosts offered during play on the hole game's screen, each for a rewarded ad, one row
// each in the order their buttons stand (the magnet at the top). Everything that differs from
// one boost to another is in its row: its button, picture and caption, the ad's placement, the
// analytics and what a completed ad gives. The screen (UIMiniGameAttackHole), its layout and the
// screens' bot iterate the rows; a fourth boost is a row, its handler and its button's field on
// the screen, with its picture (game/icons) and the hole game's answer to what it posts.

#include <array>

namespace heft {
class GameObject;
}
class UIMiniGameAttackHole;

struct Boost {
    using Hud = UIMiniGameAttackHole;

    const char* button;             // its control, named after its handler
    void (Hud::*handler)();         // ButtonMagnet, ...: presses this boost
    const char* icon;               // its picture (UI atlas)
    const char* caption;            // under the button
    heft::GameObject* Hud::*object; // the button on the screen, hidden once the boost is taken
    const char* placement;          // of its ad request
    void (*event)();                // analytics of a press
    void (*reward)(const Hud& hud); // what a completed ad gives: a topic for the hole game
};

// Magnet, speed, extra time.
extern const std::array<Boost, 3> kBoosts;

// The row whose handler is `handler`.
const Boost& BoostOf(void (UIMiniGameAttackHole::*handler)());
