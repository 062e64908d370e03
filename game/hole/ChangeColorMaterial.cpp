/*
 * Flashes a mesh's colour on the OnChangeColorMaterial event: one tween runs to colorChange and
 * its completion starts another to colorOrigin. It listens only while enabled, and does nothing if
 * Awake found no renderer.
 */
#include "game/hole/ChangeColorMaterial.h"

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
    heft::MeshRenderer* r = renderer_;
    // The completion gets copies of the renderer pointer and this colour, so it does not read the
    // component; a colorOrigin changed during a flash counts from the next event.
    const heft::Color back = colorOrigin;
    heft::material_tweens::ColorTo(*r, colorChange, kFlashIn)
        .SetEase(heft::Ease::InFlash)
        .OnComplete([r, back] { heft::material_tweens::ColorTo(*r, back, kFlashOut); });
}
