#pragma once
// The duel's bot (--autoplay): plays the duel and its end screens as a person would, through the
// real controls (a tap is a finger down on the shown control of that name and up a frame later).
//   the power bar        taps BtnSlap when its aim (SlapAim) says: the clock starts as the bar
//                        shows, with the arrow at its left end; the click lands on the lift, so
//                        the finger goes down a frame before
//   the new weight       closes it (OnClosePopup)
//   the end screen       takes the reward: one time in kAdShare through the ad (btnReward),
//                        otherwise, or when no reward came of the ad, with btnNothank
//   the ad card          closes it (AdClose); the reward is owed once it has shown
// The screens are pressed a glance (kGlance, real time: the ad card stops game time) after they
// show. Lives in the duel's scene.
//
// With `quitAfterDuel` it ends the run a second after the end screen has paid.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/duel/SlapAim.h"
#include "game/duel/StatusSlap.h"

#include <string>

class UIEndGame;
class UINewWeight;

class DuelBot : public heft::Behaviour {
public:
    static constexpr double kGlance = 0.6;    // seconds of real time from a control showing to its tap
    static constexpr float kAdShare = 0.3f;   // of the end screens it takes through an ad
    static constexpr float kQuitDelay = 1.0f; // seconds from the payment to the quit
    // Seconds of real time after asking for the ad or closing it before it settles for no-thanks:
    // the completion comes 0.5 s of game time after the close.
    static constexpr double kAdPatience = 1.5;

    SlapAim aim;
    bool quitAfterDuel = false;

    void OnUpdateUISlap(StatusSlap status);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The screen control a player would press now, or "" for none.
    std::string Wanted();
    // True once the slap is due: the finger must go down this frame for the click to land then.
    bool SlapDue() const;
    void Tap(const std::string& control);
    void Quit();

    UIEndGame* endGame_ = nullptr;
    UINewWeight* newWeight_ = nullptr;
    bool aiming_ = false;     // a player turn's bar is up and not yet tapped
    double sweepStart_ = 0;   // game time the bar showed
    float tapAfter_ = 0;      // seconds into the sweep
    bool adTried_ = false;    // this end screen's ad was asked for
    double lastAdTap_ = 0;    // real time of the last tap on the ad button or the ad's close
    bool choseAd_ = false;    // this end screen is taken through the ad
    bool choiceMade_ = false; // for the end screen showing now
    bool quitting_ = false;
    std::string wanted_;   // what it has been looking at...
    double seenSince_ = 0; // ...since then (real time)
    bool lifting_ = false; // the finger is down: it goes up this frame
    heft::Vec2 fingerAt_{0.0f};
};
