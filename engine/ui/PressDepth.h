#pragma once
// Makes a button look pressed into the screen: while the button is held with the finger over
// it (and interactable), its face sinks by `depth` canvas units onto the lip drawn below it,
// and comes back when the finger lifts or slides off. Sits on the button's object after the
// Button, so the UiSystem's pointer events reach the button first and this reads its state.
// Moves the face at once (no tween), so it works with the game's time stopped.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace heft {

class Button;
class RectTransform;

class PressDepth : public Behaviour, public PointerHandler {
public:
    RectTransform* face = nullptr; // the part that sinks (its children move with it)
    float depth = 8;               // canvas units

    bool isSunk() const { return sunk_; }

    void OnPointerDown(const PointerEvent&) override { Refresh(); }
    void OnPointerUp(const PointerEvent&) override { Refresh(); }
    void OnPointerEnter(const PointerEvent&) override { Refresh(); }
    void OnPointerExit(const PointerEvent&) override { Refresh(); }
    void OnDisable() override;

protected:
    void OnCloned(const CloneMap& map) override;

private:
    // Sinks or raises the face to match the button (raised when `forceUp`).
    void Refresh(bool forceUp = false);

    bool sunk_ = false;
    Vec2 rest_{0.0f}; // the face's anchored position when it sank
};

} // namespace heft
