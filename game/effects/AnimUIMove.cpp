/*
 * Moves a panel through one shared Slide; enabling, Open and Close differ only in direction and in
 * whether events run.
 */
#include "game/effects/AnimUIMove.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void AnimUIMove::Awake() {
    rect = gameObject().GetComponent<heft::RectTransform>();
}

void AnimUIMove::OnEnable() {
    if (isNotAuto) return;
    startAnim.Invoke();
    Slide(posFrom, posTo, &completeAnim);
}

void AnimUIMove::Open() {
    Slide(posFrom, posTo, nullptr);
}

void AnimUIMove::Close() {
    Slide(posTo, posFrom, nullptr);
}

void AnimUIMove::Slide(const heft::Vec2& from, const heft::Vec2& to, const heft::ActionList* onComplete) {
    if (!rect) return;
    // A slide still running would fight the new one over the same position.
    heft::Tweens::Kill(engine(), rect);
    // The panel jumps to the start point, so closing halfway through an opening begins from posTo.
    rect->SetAnchoredPosition(from);
    heft::Tween slide = heft::Tweens::AnchorPos(*rect, to, timeMove).SetEase(ease).SetUpdate(clock);
    // Only the pointer is captured, so the list must outlive the slide; OnEnable passes a member.
    if (onComplete) slide.OnComplete([onComplete] { onComplete->Invoke(); });
}
