#include "game/characters/ChangeColorMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EventDispatcher.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void ChangeColorMaterial::Awake() {
    renderer_ = gameObject().GetComponent<heft::MeshRenderer>();
    if (renderer_) material = &renderer_->material();
}

void ChangeColorMaterial::OnEnable() {
    EventDispatcherExtension::RegisterListener(
        this, EventID::OnChangeColorMaterial,
        Callback::Of(this, &ChangeColorMaterial::OnChangeColorMaterial));
}

void ChangeColorMaterial::OnDisable() {
    EventDispatcher::Instance().RemoveListener(
        EventID::OnChangeColorMaterial, Callback::Of(this, &ChangeColorMaterial::OnChangeColorMaterial));
}

void ChangeColorMaterial::OnChangeColorMaterial() {
    if (!renderer_) return;
    // The tween ends with this object, so `this` outlives its callback; one pointer fits the
    // callback's own buffer and a flash allocates nothing.
    heft::Tweens::ColorTo(*renderer_, colorChange, kFlashIn).SetEase(heft::Ease::InFlash).OnComplete([this] {
        heft::Tweens::ColorTo(*renderer_, colorOrigin, kFlashOut);
    });
}
