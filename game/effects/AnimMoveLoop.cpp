/*
 * Builds one endless tween sequence per enabling and keeps its handle so that disabling can end
 * it.
 */
#include "game/effects/AnimMoveLoop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void AnimMoveLoop::Awake() {
    rect = gameObject().GetComponent<heft::RectTransform>();
}

void AnimMoveLoop::OnEnable() {
    if (!rect) return;
    // The pause is part of the sequence, so it repeats with each pass; -1 means loop without end.
    mySequence = heft::Tweens::Sequence(engine())
                     .Append(heft::Tweens::AnchorPos(*rect, posTo, timeMove).SetEase(ease))
                     .AppendInterval(timeDelay)
                     .SetLoops(-1, loopType)
                     .SetUpdate(clock)
                     .SetLink(gameObject());
}

void AnimMoveLoop::OnDisable() {
    // Without this, enabling again would add a second loop moving the same rectangle.
    mySequence.Kill();
}
