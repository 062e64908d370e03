/*
 * Saves each mesh's colour and lighting before the first flash, overwrites them while a flash
 * runs, and puts them back from a timer or when the object is disabled.
 */
#include "game/effects/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void HitFlash::Flash() {
    // Looks are saved only while the list is empty, so white is never stored as a mesh's own
    // colour.
    if (looks_.empty()) {
        std::vector<heft::MeshRenderer*> renderers;
        gameObject().GetComponentsInChildren(renderers, true);
        for (heft::MeshRenderer* r : renderers)
            looks_.push_back({r, r->material().color, r->material().unlit});
    }
    if (!flashing_)
        for (const Look& look : looks_) {
            look.renderer->material().color = heft::Color(1.0f);
            look.renderer->material().unlit = true;
        }
    flashing_ = true;
    // Dropping the pending restore first gives a repeated flash its full time.
    CancelInvoke(&HitFlash::Restore);
    Invoke(&HitFlash::Restore, kFlashTime);
}

void HitFlash::Restore() {
    if (!flashing_) return;
    flashing_ = false;
    for (const Look& look : looks_) {
        look.renderer->material().color = look.color;
        look.renderer->material().unlit = look.unlit;
    }
}

void HitFlash::OnDisable() {
    Restore();
}
