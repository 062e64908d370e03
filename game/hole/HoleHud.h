#pragma once
// The screen that frames the hole game, as the hole game's manager sees it: told when play
// starts (the first tap), so that its upgrades give way to the boosts. The screen
// (game/screens/UIMiniGameAttackHole.h) is `instance` from its creation to its destruction; the
// manager calls it only while there is one. The hole game speaks to the rest of its screen
// through the event bus.

#include "engine/ui/RectTransform.h"

class HoleHud {
public:
    static HoleHud* instance;

    // Play has started.
    virtual void StartGame() = 0;
    // The part of the screen its controls leave clear now, in viewport fractions (origin
    // bottom-left): where the strongman is kept during play.
    virtual heft::Rect SafeArea() const = 0;

protected:
    ~HoleHud() = default;
};
