#pragma once
// The popup that closes a normal level's hole game (OnShowUiTimeup). A cleared map shows the
// title "WELL DONE" to a fanfare (sound 27) and goes on to the duel 2 s later. Time run out
// sounds the time-up horn (sound 28) and shows the revive panel under
// a five-second countdown (5, 4, ... 0, one step a second, the gauge emptying with it): a revive
// for a rewarded ad gives the hole game 15 more seconds (OnAdsTime), declining enters the duel at
// once, and at 0 the title reads "TIME UP" and the duel follows 2 s later (7 s after opening).
//
//   Revive offer --BtnRevive, an ad ready--> waiting for the ad (countdown stopped)
//                                              completed: OnAdsTime 15, hidden
//                                              failed to open: stays, stopped; BtnNoThank or BtnRevive lead
//                                              on
//   Revive offer --BtnRevive, no ad--> toast "Ads not available!", the countdown goes on
// A revive may be taken at every time-up. The gauge's tween is never stopped: after a revive or a
// decline it runs on to 0 while the screen fades out. All waits are game time.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <nlohmann/json_fwd.hpp>

namespace heft {
class GameObject;
class Image;
class Label;
} // namespace heft
class BaseUI;

class UITimeUp : public heft::Behaviour {
public:
    static constexpr float kCountdown = 5;   // seconds of the revive offer
    static constexpr float kStep = 1;        // seconds per countdown step
    static constexpr float kLeaveDelay = 2;  // seconds from the title to the duel
    static constexpr float kReviveTime = 15; // seconds a revive adds
    static constexpr const char* kReviveControl = "BtnRevive";
    static constexpr const char* kNoThanksControl = "BtnNoThank";

    BaseUI* popup = nullptr;                    // its own, taken on the first frame
    heft::GameObject* objTitleTimeUp = nullptr; // the title banner; child 0 carries the title's label
    heft::GameObject* objPopupTimeUp = nullptr; // the revive panel
    heft::Label* txtTime = nullptr;             // seconds left
    heft::Image* imgFill = nullptr;             // the countdown's gauge (filled)
    float time = kCountdown;                    // seconds left
    heft::RoutineHandle countdownStep;          // the step now running
    bool isEnoughWeight = false;                // the map was cleared

    void OnShowUiTimeup(bool cleared);
    // Shows the revive panel and starts its countdown.
    void Open();
    void BtnRevive();
    void BtnNoThank();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    heft::Routine CountdownStep();
    heft::Routine Leave();
    heft::Label* TitleLabel() const;
    void SetTitle(const char* title);
    void DumpState(nlohmann::json& game) const;
};
