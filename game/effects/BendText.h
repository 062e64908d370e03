#pragma once
// Text bent along an arc: each character of the label on the same object is placed on a circle
// of `radius`, spread over `spread` degrees across the label's width, and turned along it. The
// arc curves in depth (x across, z away from the viewer; `flip` curves it towards the viewer),
// so on a flat canvas it shows as letters that narrow and close up towards the ends.
//
// It does its work only when something changed: the label's settings, text or layout, or
// `isActive`, `flip`, `radius`, `spread` or the rectangle; otherwise a frame costs a few
// comparisons. Disabling it lays the text out flat again.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace heft {
class Label;
}

class BendText : public heft::Behaviour {
public:
    bool isActive = true; // false: the text stays flat
    bool flip = false;
    float radius = 500; // canvas units
    float spread = 60;  // degrees the text covers along the arc

    // Bends (or flattens) the text again if anything changed since the last time.
    void ReCalculate();
    // Lays the text out and bends every visible character onto the arc.
    void SetCurve();
    // The point of the arc at `val` (0 the left edge of the text area, 1 the right), in the
    // label's local space.
    heft::Vec3 CalcPositionFromCircle(float val) const;

    // The vertical extent of the text's vertices after the last change.
    float maxY() const { return _maxY; }
    float minY() const { return _minY; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Unchanged(const heft::Rect& rect) const;
    void MeasureHeight();

    heft::Label* label = nullptr;
    heft::RectTransform* rectTransform = nullptr;
    // What was applied last.
    bool lastActive_ = false, lastFlip_ = false;
    float lastRadius_ = 0, lastSpread_ = 0;
    heft::Rect lastRect_;
    std::uint32_t lastLayout_ = 0; // the label's layout count once bent
    bool applied_ = false;
    float _maxY = 0, _minY = 0;
};
