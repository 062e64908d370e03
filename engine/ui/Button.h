#pragma once
// A button: runs its onClick actions when tapped while interactable (its own flag and every
// group fader above). Tints its target graphic: normal, pressed while the finger is on it,
// disabled when not interactable.

#include "engine/core/ActionList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace heft {

class Button final : public Behaviour, public PointerHandler {
public:
    ActionList onClick;
    bool interactable = true;
    Graphic* targetGraphic = nullptr; // default: the graphic on the same object
    Color normalColor{1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Its own flag and its faders' (as of the last UI pass).
    bool IsInteractable() const { return interactable && groupsInteractable_; }
    bool isPressed() const { return pressed_; }
    // Pressed with the finger still over it: what the pressed tint shows.
    bool IsHeldOver() const { return pressed_ && over_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

    // Called by every UiSystem pass with the faders' combined flag; refreshes the tint.
    void SetGroupsInteractable(bool value);

protected:
    void OnCloned(const CloneMap& map) override;

private:
    void RefreshTint();

    bool groupsInteractable_ = true;
    bool pressed_ = false;
    bool over_ = false;
};

} // namespace heft
