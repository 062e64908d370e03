#pragma once
// A panel that slides between two anchored positions: each enabling (unless `isNotAuto`) runs
// `startAnim`, slides it from `posFrom` to `posTo` over `timeMove` and runs `completeAnim` at the
// end. Open() slides it in the same way without the events, Close() slides it back out.

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace heft {
class RectTransform;
}

class AnimUIMove : public heft::Behaviour {
public:
    heft::Vec2 posFrom{0.0f}; // anchored position, canvas units
    heft::Vec2 posTo{0.0f};
    float timeMove = 0.5f; // seconds
    heft::Ease ease = heft::Ease::OutQuad;
    bool isNotAuto = false; // true: enabling does not slide; Open() and Close() do
    heft::ActionList startAnim;
    heft::ActionList completeAnim;
    heft::Clock clock = heft::Clock::Game; // Real on screens that show while the game is paused

    void Open();
    void Close();

    void Awake() override;
    void OnEnable() override;

private:
    // Kills the rectangle's running tweens, puts it at `from` and slides it to `to`.
    void Slide(const heft::Vec2& from, const heft::Vec2& to, const heft::ActionList* onComplete);

    heft::RectTransform* rect = nullptr;
};
