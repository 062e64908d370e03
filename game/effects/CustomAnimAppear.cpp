#include "game/effects/CustomAnimAppear.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

void CustomAnimAppear::Awake() {
    scaleOrigin = transform().LocalScale();
    btn = gameObject().GetComponent<heft::Button>();
}

void CustomAnimAppear::OnEnable() {
    if (!isStamp) return;
    // A stamp still landing from an earlier enabling must not give the button back early.
    stamp_.Kill();
    transform().SetLocalScale(heft::Vec3(ScaleMax));
    if (btn) btn->interactable = false;
    stamp_ = heft::Tweens::Scale(transform(), scaleOrigin, timeScale)
                 .SetEase(scaleCurve)
                 .SetUpdate(clock)
                 .OnComplete([this] {
                     if (btn) btn->interactable = true;
                 });
}
