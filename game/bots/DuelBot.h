#pragma once
// The duel's bot (--autoplay): taps BtnSlap, through the real control, when its aim (SlapAim)
// says. Its clock starts as each player turn's bar shows, with the arrow at its left end; the
// click lands on the finger's lift, so the finger goes down a frame before. The screens around
// the duel (the new weight, the end screen's reward, the ad card) are the screen bot's. Lives in
// the duel's scene.
//
// With `quitAfterDuel` it ends the run a second after the end screen has paid.

#include "engine/core/Component.h"
#include "game/bots/ScreenFinger.h"
#include "game/bots/SlapAim.h"
#include "game/duel/StatusSlap.h"

class UIEndGame;

class DuelBot : public heft::Behaviour {
public:
    static constexpr float kQuitDelay = 1.0f; // seconds from the payment to the quit

    SlapAim aim;
    bool quitAfterDuel = false;

    void OnUpdateUISlap(StatusSlap status);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // True once the slap is due: the finger must go down this frame for the click to land then.
    bool SlapDue() const;
    void Quit();

    UIEndGame* endGame_ = nullptr;
    bool aiming_ = false;   // a player turn's bar is up and not yet tapped
    double sweepStart_ = 0; // game time the bar showed
    float tapAfter_ = 0;    // seconds into the sweep
    bool quitting_ = false;
    ScreenFinger finger_;
};
