#pragma once
// Press feedback for a button: each click shrinks it to 0.9 of its scale in 0.1 s and brings it
// back in 0.1 s. A click during the feedback starts again from the scale it has then; the last
// tween always ends on the stored scale.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

class AnimButton : public heft::Behaviour, public heft::PointerHandler {
public:
    static constexpr float kPressedScale = 0.9f; // of the stored scale
    static constexpr float kHalfTime = 0.1f;     // seconds down, and as many back

    heft::Clock clock = heft::Clock::Game; // Real on screens that show while the game is paused

    void Start() override;
    void OnPointerClick(const heft::PointerEvent& e) override;

private:
    heft::Vec3 originScale{1.0f}; // the scale on the first frame
};
