#include "engine/ui/PressDepth.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace heft {

void PressDepth::OnPointerDown(const PointerEvent&) {
    held_ = over_ = true;
    Refresh();
}

void PressDepth::OnPointerUp(const PointerEvent&) {
    held_ = false;
    Refresh();
}

void PressDepth::OnPointerEnter(const PointerEvent&) {
    over_ = true;
    Refresh();
}

void PressDepth::OnPointerExit(const PointerEvent&) {
    over_ = false;
    Refresh();
}

void PressDepth::OnDisable() {
    held_ = over_ = false;
    Refresh();
}

void PressDepth::OnCloned(const CloneMap& map) {
    face = map.Remap(face);
}

void PressDepth::Refresh() {
    if (!face) return;
    const Button* button = gameObject().GetComponent<Button>();
    const bool sink = held_ && over_ && (!button || button->IsInteractable());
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
