#pragma once
// A looping slide of a UI rectangle: from wherever it stands when enabled to `posTo` over
// `timeMove`, then a pause of `timeDelay`, looping for ever (`loopType`: restart or back and
// forth). Disabling kills the loop.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenSequence.h"

namespace heft {
class RectTransform;
}

class AnimMoveLoop : public heft::Behaviour {
public:
    heft::Vec2 posFrom{0.0f}; // anchored position, canvas units (content; the slide starts where it stands)
    heft::Vec2 posTo{0.0f};   // anchored position, canvas units
    heft::Ease ease = heft::Ease::OutQuad;
    float timeMove = 1;  // seconds
    float timeDelay = 1; // seconds of pause after each slide
    heft::LoopType loopType = heft::LoopType::Restart;
    heft::Clock clock = heft::Clock::Game; // Real on screens that show while the game is paused

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    heft::RectTransform* rect = nullptr;
    heft::TweenSequence mySequence;
};
