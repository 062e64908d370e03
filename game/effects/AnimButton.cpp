/*
 * Chains two scale tweens per click, the second started when the first completes.
 */
#include "game/effects/AnimButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void AnimButton::Start() {
    originScale = transform().LocalScale();
}

void AnimButton::OnPointerClick(const heft::PointerEvent&) {
    // The target is taken from the stored scale, not the current one, so quick clicks cannot
    // compound to 0.81.
    heft::Tweens::Scale(transform(), originScale * kPressedScale, kHalfTime)
        .SetUpdate(clock)
        .OnComplete([this] { heft::Tweens::Scale(transform(), originScale, kHalfTime).SetUpdate(clock); });
}
