#pragma once
// The bot's hand on the screens (--autoplay, beside the hole game's bot, which has the joystick,
// and the duel's, which taps the power bar): it taps through what would stop a player's run,
// through the real controls, a glance after each shows, as a player would:
//   the ad card            closes it (AdClose); the reward is owed once it has shown
//   a tutorial step        presses the copied button
//   the bonus screen       takes the reward (ButtonNextStage)
//   the new weight         closes it (OnClosePopup)
//   the duel's end screen  takes the reward: one time in kAdShare through the ad (btnReward),
//                          otherwise, or when no reward came of the ad, with btnNothank
// The time-up screen's countdown is waited out, and a cleared map goes on by itself. A tap is
// one frame down and one up on the shown control of that name. The waits are real time: the
// ad card stops game time. Lives on the screens' canvas.

#include "engine/core/Component.h"
#include "game/screens/ScreenFinger.h"

#include <string>

class UIBonusLevel;
class UIEndGame;
class UINewWeight;

class ScreenBot : public heft::Behaviour {
public:
    static constexpr double kGlance = 0.6;  // seconds of real time from a control showing to its tap
    static constexpr double kRetry = 0.5;   // seconds of real time before tapping it again
    static constexpr float kAdShare = 0.3f; // of the end screens it takes through an ad
    // Seconds of real time after asking for the ad or closing it before it settles for no-thanks:
    // the completion comes 0.5 s of game time after the close.
    static constexpr double kAdPatience = 1.5;

    UIBonusLevel* bonus = nullptr;
    UIEndGame* endGame = nullptr;
    UINewWeight* newWeight = nullptr;

    void Update() override;

private:
    // The control a player would press now, or "" for none.
    std::string Wanted();
    // The end screen's choice, made once per showing.
    std::string EndGameChoice();

    std::string wanted_;   // what it has been looking at...
    double seenSince_ = 0; // ...since then
    double nextTap_ = 0;
    ScreenFinger finger_;
    bool choiceMade_ = false; // for the end screen showing now
    bool choseAd_ = false;    // it is taken through the ad
    bool adTried_ = false;    // the ad was asked for
    double lastAdTap_ = 0;    // real time of the last tap on the ad button or the ad's close
};
