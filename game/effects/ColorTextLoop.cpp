/*
 * Each enabling sets the label to its start colour and begins an endless linear yoyo tween, which
 * disabling kills; without a label both steps do nothing.
 */
#include "game/effects/ColorTextLoop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

void ColorTextLoop::Awake() {
    text = gameObject().GetComponent<heft::Label>();
}

void ColorTextLoop::OnEnable() {
    if (!text) return;
    text->color = colorStart;
    heft::Tweens::ColorTo(*text, colorEnd, kHalfPeriod)
        .SetEase(heft::Ease::Linear)
        .SetLoops(-1, heft::LoopType::Yoyo)
        .SetUpdate(clock);
}

void ColorTextLoop::OnDisable() {
    if (text) heft::Tweens::Kill(engine(), static_cast<const heft::Graphic*>(text));
}
