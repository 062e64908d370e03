#pragma once
// The root of a UI: a root object whose children are the controls, drawn in hierarchy order
// (parent before children, siblings in order) over the 3D scene. Its rectangle is the screen
// in canvas units (screen pixels / scale factor of its CanvasScaler, or 1 without one); its
// Transform is kept at the centre of that rectangle, so the world position of every control
// is its position in canvas units from the bottom-left corner.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

class Canvas : public Behaviour {
public:
    int sortingOrder = 0; // higher draws later (on top) and is hit first

    // Canvas units, from the last layout.
    Vec2 size() const { return size_; }
    float scaleFactor() const { return scaleFactor_; }

    // Sizes the canvas for a screen (pixels) and places its root. Called by the UiSystem.
    void Fit(const Vec2& screen);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 size_{1080.0f, 1920.0f};
    float scaleFactor_ = 1.0f;
};

} // namespace heft
