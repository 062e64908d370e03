/*
 * Repeats a two-step scale pulse on a timer, measuring both steps from the scale stored in Awake
 * so the size does not drift.
 */
#include "game/effects/AnimScaleLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void AnimScaleLoop::Awake() {
    originScale = transform().LocalScale();
}

void AnimScaleLoop::OnEnable() {
    Every(
        engine().random.Range(kMinPeriod, kMaxPeriod), [this] { Pulse(); }, clock);
}

// A pulse lasts 0.8 s and the shortest period is 2 s, so pulses do not overlap.
void AnimScaleLoop::Pulse() {
    heft::Transform& t = transform();
    heft::Tweens::Sequence(engine())
        .Append(heft::Tweens::Scale(t, originScale * kSwell, kSwellTime).SetEase(heft::Ease::OutBounce))
        .Append(heft::Tweens::Scale(t, originScale, kBackTime))
        .SetUpdate(clock)
        .SetLink(gameObject());
}
