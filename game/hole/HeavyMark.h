#pragma once
// Tells the player at a glance what he cannot lift yet: on a weight whose kind is above the
// size level it shows `mark` (a padlock over the weight), and hides it as soon as he has grown
// strong enough; it looks again on every OnChangeLevel. The padlock stands upright, facing the
// camera, whatever the weight's yaw. Presentation only: what the cone captures is its own rule.

#include "engine/core/Component.h"

namespace heft {
class GameObject;
}

class HeavyMark : public heft::Behaviour {
public:
    heft::GameObject* mark = nullptr; // a child of the weight; shown while it is too heavy
    int idWeight = 0;                 // the weight's kind, as its ItemWeight has it

    void OnChangeLevel();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;
};
