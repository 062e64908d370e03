#pragma once
// The guided tour of the three upgrade buttons, the first time the player reaches the second
// level (index 1): over a darkened screen it lays a working copy of the Timer, then the Size,
// then the Power button with a pointing hand, and waits for a press. The copy keeps the real
// button's actions, so the press buys the upgrade (or asks for its ad) and then moves the
// tutorial on; a second passes between steps with the backdrop and the hand hidden.
//
// Progress is the profile's TutorialStep: 0 not started, 1 and 2 the Timer and Size steps done,
// 3 finished (4, 5 and 6 read as finished and are rewritten to 3 on the first frame). It starts
// only from 0, at the end of a loading screen into the hole game on level index 1, so a player
// who leaves during it does not see it again (in the game's own flow the first load at that
// level is always the hole game's; a duel entered straight at it, --duel-power, shows none).

#include "engine/core/Component.h"

namespace heft {
class GameObject;
}
class BaseUI;

class Tutorial : public heft::Behaviour {
public:
    static constexpr float kFirstStepDelay = 1.5f; // seconds from the end of loading
    static constexpr float kNextStepDelay = 1.0f;  // seconds between steps
    static constexpr int kFinished = 3;

    static Tutorial* instance; // set in Awake, cleared in OnDestroy

    BaseUI* popup = nullptr;                // its own, taken when created
    heft::GameObject* panelBlack = nullptr; // the darkening backdrop
    heft::GameObject* objHand = nullptr;    // the pointing hand
    heft::GameObject* btnTimer = nullptr;   // the real upgrade buttons, one step each (the
    heft::GameObject* btnSize = nullptr;    // rows of game/screens/Upgrades.h name theirs)
    heft::GameObject* btnPower = nullptr;
    heft::GameObject* temp = nullptr; // the copy of the current step's button, while it exists

    void OnAnimationEndLoading();
    // Shows the step stored in TutorialStep.
    void NextTut();
    void ShowTut(int idStep);
    // From the first show to the end of the last step.
    bool IsRunning() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A press on the copy of step idStep.
    void EndStep(int idStep);
};
