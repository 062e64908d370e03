#pragma once
// The popup that closes a bonus level (OnShowUIBonus, when its time has run out): the money the
// gathered power earned (DataManager::Payout: Reward for each percent of the level's target). Its
// button pays it out once (it stops taking clicks on the first press), advances the level as a
// won duel does (the three upgrades and the attempt reset), and 3 s later reloads the hole game
// on the next level.

#include "engine/core/Component.h"

namespace heft {
class Button;
class GameObject;
class Label;
} // namespace heft
class BaseUI;

class UIBonusLevel : public heft::Behaviour {
public:
    static constexpr float kLoadDelay = 3; // seconds from the payout to the next hole game
    static constexpr const char* kNextStageControl = "ButtonNextStage";

    BaseUI* popup = nullptr;             // its own, taken on the first frame
    heft::Label* txtReward = nullptr;    // "+" and the money earned
    heft::GameObject* fxMoney = nullptr; // activated on the payout
    heft::Button* btnNextStage = nullptr;
    float reward = 0; // computed when the screen opened

    void OnShowUIBonus();
    void ButtonNextStage();
    void DelayLoadScene();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
