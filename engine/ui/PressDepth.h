#pragma once
// Makes a button look pressed into the screen: while the finger that went down on it is over
// it, its face sinks by `depth` canvas units onto the lip drawn below it, and comes back when
// the finger lifts or slides off. Sits on the button's object, which the UiSystem sends the
// same pointer events as the button; a button that is not interactable does not sink. Moves
// the face at once (no tween), so it works with the game's time stopped.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace heft {

class RectTransform;

class PressDepth : public Behaviour, public PointerHandler {
public:
    RectTransform* face = nullptr; // the part that sinks (its children move with it)
    float depth = 8;               // canvas units

    bool isSunk() const { return sunk_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnDisable() override;

protected:
    void OnCloned(const CloneMap& map) override;

private:
    void Refresh();

    bool held_ = false; // the finger went down on this button and has not lifted
    bool over_ = false; // the finger is over it
    bool sunk_ = false;
    Vec2 rest_{0.0f}; // the face's anchored position when it sank
};

} // namespace heft
