/*
 * Pointer events, group changes and disabling only update flags; RefreshTint then picks the colour
 * from all of them, with disabled winning over pressed.
 */
#include "engine/ui/Button.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace heft {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    RefreshTint();
}

void Button::OnCloned(const CloneMap& map) {
    targetGraphic = map.Remap(targetGraphic);
}

void Button::OnDisable() {
    // Clears a press cut short by disabling, so the button does not come back with the pressed
    // tint.
    pressed_ = over_ = false;
    RefreshTint();
}

void Button::OnPointerDown(const PointerEvent&) {
    // Down counts as over too, so the pressed tint needs no earlier enter event.
    pressed_ = over_ = true;
    RefreshTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    RefreshTint();
}

void Button::OnPointerEnter(const PointerEvent&) {
    over_ = true;
    RefreshTint();
}

void Button::OnPointerExit(const PointerEvent&) {
    over_ = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

void Button::SetGroupsInteractable(bool value) {
    groupsInteractable_ = value;
    // `interactable` is a plain field, so a change to it shows at the next refresh.
    RefreshTint();
}

void Button::RefreshTint() {
    if (!targetGraphic) return;
    if (!IsInteractable())
        targetGraphic->SetTint(disabledColor);
    else if (IsHeldOver())
        targetGraphic->SetTint(pressedColor);
    else
        targetGraphic->SetTint(normalColor);
}

} // namespace heft
