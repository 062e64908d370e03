#pragma once
// The floating on-screen joystick: the base shows where the first finger lands and the knob
// follows the finger up to `range` × the base's width from it; `direction` is the unit vector
// from the base to the knob, or (0, 0). With fixedJoystick false the base trails the finger
// when it goes further. It ignores screen controls: once shown, a touch anywhere drives it.
// While the hole game's time is out it outputs (0, 0).
//
// Positions are canvas units relative to the canvas centre (the base and knob sit at the centre
// of a full-screen parent), which are screen pixels scaled by the canvas: directions are the
// same either way.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {
class Input;
class RectTransform;
} // namespace heft

class Joystick : public heft::Behaviour {
public:
    heft::RectTransform* center = nullptr; // the base
    heft::RectTransform* knob = nullptr;
    float range = 0.5f;         // the knob's farthest distance from the base, in base widths
    bool fixedJoystick = false; // true: the base stays where the finger went down
    heft::Vec2 direction{0.0f}; // the output

    void ShowHide(bool state);

    void Start() override;
    void LateUpdate() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    heft::Vec2 TouchOnCanvas(const heft::Input& input) const;
};
