/*
 * Plays one run per enabling: OnEnable resets the child and starts a move on it and a fade on its
 * label, and the move's completion calls Finish. RiseTo replaces the move of a run already
 * started, so it belongs after the enabling, which would set the default rise again.
 */
#include "game/effects/FxTxtCountFly.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "game/core/PooledObject.h"
#include "game/core/SCR_Pool.h"

void FxTxtCountFly::Awake() {
    if (transform().ChildCount() == 0) return;
    txtCount = transform().GetChild(0);
    label_ = txtCount->gameObject().GetComponent<heft::Label>();
}

void FxTxtCountFly::OnEnable() {
    if (!txtCount) return;
    // A run cut short (the object switched off by other code) must not finish this one.
    heft::Tweens::Kill(engine(), txtCount);
    if (label_) heft::Tweens::Kill(engine(), static_cast<const heft::Graphic*>(label_));
    txtCount->SetLocalPosition(heft::Vec3(0.0f));
    Rise(heft::Vec2(0, posY));
    if (!label_) return;
    label_->color = heft::Color(1.0f);
    heft::Tweens::ColorTo(*label_, heft::Color(1, 1, 1, 0), kFadeTime).SetDelay(kFadeDelay);
}

void FxTxtCountFly::SetText(std::string_view i) {
    if (label_) label_->text.assign(i);
}

void FxTxtCountFly::RiseTo(const heft::Vec2& offset) {
    if (!txtCount) return;
    // Drops only the move, so the fade keeps its timing; left running, the old move would pull at
    // the same child and call Finish too.
    heft::Tweens::Kill(engine(), txtCount);
    Rise(offset).SetEase(heft::Ease::OutCubic);
}

heft::Tween FxTxtCountFly::Rise(const heft::Vec2& offset) {
    return heft::Tweens::LocalMove(*txtCount, heft::Vec3(offset, 0), kRiseTime).OnComplete([this] {
        Finish();
    });
}

heft::Vec2 FxTxtCountFly::TextSize() {
    if (!label_) return heft::Vec2(0.0f);
    label_->ForceMeshUpdate();
    return label_->preferredSize();
}

void FxTxtCountFly::Finish() {
    heft::GameObject& self = gameObject();
    // An object without a PooledObject is only switched off, never destroyed here.
    if (self.GetComponent<PooledObject>() && !SCR_Pool::Holds(self))
        heft::Destroy(&self);
    else
        self.SetActive(false);
}
