#pragma once
// Press-and-hold repetition: while a finger is on the control, `eventHoldAndPress` runs every
// 0.1 s, the first time 0.1 s after the finger came onto it. Lifting or sliding the finger off
// stops it, and so does disabling the object (the timer is bound to its enabled lifetime).

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

class CheckPressAndHold : public heft::Behaviour, public heft::PointerHandler {
public:
    static constexpr float kRepeat = 0.1f; // seconds between firings

    heft::ActionList eventHoldAndPress;
    heft::Clock clock = heft::Clock::Game; // Real on screens that show while the game is paused

    void OnPointerEnter(const heft::PointerEvent& e) override;
    void OnPointerExit(const heft::PointerEvent& e) override;

private:
    heft::TimerHandle disposable; // the running repeat
};
