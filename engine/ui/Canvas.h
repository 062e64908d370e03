#pragma once
// The root of a UI: a root object whose children are the controls, drawn in hierarchy order
// (parent before children, siblings in order) over the 3D scene. Its rectangle is the screen
// in canvas units (screen pixels / scale factor of its CanvasScaler, or 1 without one); its
// Transform is kept at the centre of that rectangle, so the world position of every control
// is its position in canvas units from the bottom-left corner.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

class Canvas final : public Behaviour {
public:
    int sortingOrder = 0; // higher draws later (on top) and is hit first

    // Canvas units, and screen pixels per unit, from the last layout: reading them lays the UI
    // out first if no pass stands (UiSystem::Settle).
    Vec2 size() const;
    float scaleFactor() const;
    // The same without a layout: what the UiSystem reads.
    Vec2 FittedSize() const { return size_; }
    float FittedScale() const { return scaleFactor_; }

    // Sizes the canvas for a screen (pixels) and places its root. Called by the UiSystem.
    void Fit(const Vec2& screen);
    // Whether the last Fit gave the scale that `screen` gives now (its scaler may have changed).
    bool Fits(const Vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 size_{1080.0f, 1920.0f};
    float scaleFactor_ = 1.0f;
};

} // namespace heft
