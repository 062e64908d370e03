#pragma once
// The bot's hand on the screens (--autoplay, beside the hole game's bot, which has the joystick):
// it taps through what would stop a player's run, through the real controls, a glance after
// each shows, as a player would:
//   the ad card            closes it (AdClose)
//   a tutorial step        presses the copied button
//   the bonus screen       takes the reward (ButtonNextStage)
// The time-up screen's countdown is waited out, and a cleared map goes on by itself. A tap is
// one frame down and one up on the shown control of that name. The waits are real time: the
// ad card stops game time. Lives on the screens' canvas.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

class UIBonusLevel;

class ScreenBot : public heft::Behaviour {
public:
    static constexpr double kGlance = 0.6; // seconds of real time from a control showing to its tap
    static constexpr double kRetry = 0.5;  // seconds of real time before tapping it again

    UIBonusLevel* bonus = nullptr;

    void Update() override;

private:
    // The control a player would press now, or "" for none.
    std::string Wanted() const;

    std::string wanted_;   // what it has been looking at...
    double seenSince_ = 0; // ...since then
    double nextTap_ = 0;
    bool lifting_ = false; // the finger is down: it goes up this frame
    heft::Vec2 fingerAt_{0.0f};
};
