#pragma once
// Tells the player at a glance what he cannot lift yet. HeavyMark, on a weight, shows `mark`
// (a padlock over the weight) while the weight's kind is above the size level and hides it
// once he is strong enough; the padlock stands upright, facing the camera, whatever the
// weight's yaw. HeavyMarks, one per hole game, looks again at every weight when the size level
// changes. Presentation only: what the cone captures is its own rule.
//
// Cost: nothing per frame; an OnChangeLevel that leaves the size level where it was (every
// weight at the size limit posts one) costs one comparison, a real change one pass over the
// active weights.

#include "engine/core/Component.h"

namespace heft {
class GameObject;
}

class HeavyMark : public heft::Behaviour {
public:
    heft::GameObject* mark = nullptr; // a child of the weight; shown while it is too heavy
    int idWeight = 0;                 // the weight's kind, as its ItemWeight has it

    // Shows or hides the mark for a character of size level `sizeLevel`.
    void Refresh(int sizeLevel);

    void Start() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;
};

class HeavyMarks : public heft::Behaviour {
public:
    void OnChangeLevel();

    void OnEnable() override;
    void OnDisable() override;

private:
    int shownFor_ = -1; // the size level the marks show now; -1 before the first look
};
