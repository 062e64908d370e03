#pragma once
// The bot's hand on the screens (--autoplay, beside the hole game's bot, which has the joystick,
// and the duel's, which taps the power bar): it taps through what would stop a player's run and
// plays on as a player would, through the real controls, a glance after each shows:
//   the ad card            closes it (AdClose); the reward is owed once it has shown
//   the tutorial           presses each copied button, and nothing else while it runs
//   the bonus screen       takes the reward (ButtonNextStage)
//   the upgrades           buys the cheapest it can pay for, one after another (the hole game's
//                          bot waits for it: Shopping), never one for an ad
//   the boosts             one hole game in four, one of them for an ad, a while into play
//   the time-up screen     one time in three the revive for an ad (BtnRevive), otherwise the
//                          countdown is waited out; a cleared map goes on by itself
//   the new weight         closes it (OnClosePopup)
//   the duel's end screen  takes the reward: one time in kAdShare through the ad (btnReward),
//                          otherwise, or when no reward came of the ad, with btnNothank
// A tap is one frame down and one up on the shown control of that name. The waits are real
// time: the ad card stops game time. Its "now and then" draws on the engine's automation stream,
// apart from the game's, so a run repeats for a seed. Lives on the screens' canvas.

#include "engine/core/Component.h"
#include "game/bots/ScreenFinger.h"

#include <string>

struct ScreenCanvas;
class UIBonusLevel;
class UIEndGame;
class UIMiniGameAttackHole;
class UINewWeight;
class UITimeUp;

class ScreenBot : public heft::Behaviour {
public:
    static constexpr double kGlance = 0.6;  // seconds of real time from a control showing to its tap
    static constexpr double kRetry = 0.5;   // seconds of real time before tapping it again
    static constexpr float kAdShare = 0.3f; // of the end screens it takes through an ad
    // Seconds of real time after asking for the ad or closing it before it settles for no-thanks:
    // the completion comes 0.5 s of game time after the close.
    static constexpr double kAdPatience = 1.5;
    static constexpr double kBoostAfter = 4; // seconds of real time into play before a boost
    static constexpr float kBoostChance = 0.25f;
    static constexpr float kReviveChance = 1.0f / 3.0f;

    UIBonusLevel* bonus = nullptr;
    UIEndGame* endGame = nullptr;
    UINewWeight* newWeight = nullptr;
    UIMiniGameAttackHole* hud = nullptr;
    UITimeUp* timeUp = nullptr;
    // Plays without help (--bot-unaided): no upgrade bought, no boost, no revive; the tutorial's
    // presses still buy theirs.
    bool unaided = false;

    // An upgrade it can pay for shows: the hole game waits before its first tap.
    bool Shopping() const { return !UpgradeToBuy().empty(); }
    // It is about to tap something: the hole game's bot lifts its steering finger meanwhile.
    bool WantsFinger() const { return !wanted_.empty(); }

    void Update() override;

private:
    // The control a player would press now, or "" for none.
    std::string Wanted();
    // The end screen's choice, made once per showing.
    std::string EndGameChoice();
    // The cheapest upgrade whose price shows and which the money pays for; "" for none.
    std::string UpgradeToBuy() const;
    std::string BoostToTake();
    std::string ReviveToTake();

    std::string wanted_;   // what it has been looking at...
    double seenSince_ = 0; // ...since then
    double nextTap_ = 0;
    ScreenFinger finger_;
    bool choiceMade_ = false; // for the end screen showing now
    bool choseAd_ = false;    // it is taken through the ad
    bool adTried_ = false;    // the ad was asked for
    double lastAdTap_ = 0;    // real time of the last tap on the ad button or the ad's close
    // Each hole game's boost and each time-up's revive is decided once, when it first shows.
    bool boostDecided_ = false;
    std::string boost_;    // the boost chosen for this hole game, "" for none
    double playSince_ = 0; // real seconds: when the boosts showed
    bool reviveDecided_ = false;
    bool revive_ = false;
};

// The bot's hand on the screens' canvas (--autoplay), after every screen it presses.
void BuildScreenBot(const ScreenCanvas& screens, bool unaided);
