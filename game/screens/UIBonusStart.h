#pragma once
// Announces a bonus level as it starts: when the loading screen ends into a bonus level's hole
// game, a "BONUS LEVEL!" banner pops in over the map with its line ("Grab all you can!") and the
// popup's sound, and hides itself 2 s later (BaseUI's automatic hide). It takes no touch: the
// first tap, anywhere, still starts play. A normal level shows nothing.

#include "engine/core/Component.h"

class BaseUI;

class UIBonusStart : public heft::Behaviour {
public:
    void OnAnimationEndLoading();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    BaseUI* popup = nullptr; // on the same object, taken on the first frame
};
