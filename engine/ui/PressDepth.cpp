/*
 * Compares the button's state with sunk_ and moves the face only when the two differ, down on a
 * press and back to rest_ afterwards.
 */
#include "engine/ui/PressDepth.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace heft {

void PressDepth::OnDisable() {
    Refresh(true);
}

void PressDepth::OnCloned(const CloneMap& map) {
    face = map.Remap(face);
}

void PressDepth::Refresh(bool forceUp) {
    if (!face) return;
    const Button* button = gameObject().GetComponent<Button>();
    const bool sink = !forceUp && button && button->IsHeldOver() && button->IsInteractable();
    // Without this stop, a repeated event while sunk would save the lowered position as rest_ and
    // the face would creep down.
    if (sink == sunk_) return;
    sunk_ = sink;
    if (sink) {
        rest_ = face->anchoredPosition();
        face->SetAnchoredPosition(rest_ - Vec2(0.0f, depth));
    } else {
        face->SetAnchoredPosition(rest_);
    }
}

} // namespace heft
