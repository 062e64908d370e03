/*
 * Rewrites the label's character vertices so that the text follows an arc. ReCalculate runs on
 * enabling and in every LateUpdate, compares the inputs with those applied last, and on a
 * difference bends or flattens the text and measures its height. Each bend starts from a fresh
 * flat layout, so bends never add up.
 */
#include "game/effects/BendText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <limits>

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kArcMiddle =
    4.71238898038469f;                  // radians: the bottom of the circle, where the text's middle sits
constexpr float kTangentStep = 0.0001f; // of the text's width, for the direction along the arc
} // namespace

void BendText::Awake() {
    label = gameObject().GetComponent<heft::Label>();
    rectTransform = gameObject().GetComponent<heft::RectTransform>();
}

void BendText::OnEnable() {
    // Forgetting the last result forces a bend now, since disabling left the text flat.
    applied_ = false;
    ReCalculate();
}

void BendText::LateUpdate() {
    ReCalculate();
}

void BendText::OnDisable() {
    if (label) label->ForceMeshUpdate();
    applied_ = false;
}

bool BendText::Unchanged(const heft::Rect& rect) const {
    return applied_ && !label->havePropertiesChanged() && label->LayoutCount() == lastLayout_ &&
           isActive == lastActive_ && flip == lastFlip_ && radius == lastRadius_ && spread == lastSpread_ &&
           rect.min == lastRect_.min && rect.max == lastRect_.max;
}

void BendText::ReCalculate() {
    if (!label) return;
    const heft::Rect rect = rectTransform ? rectTransform->rect() : label->layoutRect();
    if (Unchanged(rect)) return;
    lastActive_ = isActive;
    lastFlip_ = flip;
    lastRadius_ = radius;
    lastSpread_ = spread;
    lastRect_ = rect;
    if (isActive)
        SetCurve();
    else
        label->ForceMeshUpdate();
    // Read after the work above, which lays the text out itself; an earlier count could make the
    // next frame look changed.
    lastLayout_ = label->LayoutCount();
    applied_ = true;
    MeasureHeight();
}

heft::Vec3 BendText::CalcPositionFromCircle(float val) const {
    // With spread 60 and radius 500, val 0 gives 240 degrees, so x is -250 and z about 67; val 0.5
    // gives 270 degrees, the origin.
    const float angle = (val - 0.5f) * spread * kDegToRad + kArcMiddle;
    const float side = flip ? -1.0f : 1.0f;
    return {radius * std::cos(angle), 0.0f, radius * side * (std::sin(angle) + 1.0f)};
}

void BendText::SetCurve() {
    label->ForceMeshUpdate();
    const heft::Rect& rect = label->layoutRect();
    const heft::Vec4& margin = label->margin; // left, top, right, bottom
    const float left = rect.min.x + margin.x;
    const float width = (rect.max.x - margin.z) - left;
    // An area with no width would make the division below meaningless, so the text stays flat.
    if (width <= 0) return;
    for (heft::CharInfo& c : label->MutableCharacters()) {
        if (!c.isVisible) continue;
        // Vertices 0 and 2 are opposite corners, so their mean is the character's middle.
        const float centreX = (c.vertices[0].x + c.vertices[2].x) * 0.5f;
        const float u = (centreX - left) / width;
        const heft::Vec3 at = CalcPositionFromCircle(u);
        // The direction of the arc is the step between two very close points on it.
        const heft::Vec3 along = glm::normalize(CalcPositionFromCircle(u + kTangentStep) - at);
        const heft::Quat turn = glm::rotation(heft::Vec3(1, 0, 0), along);
        for (heft::Vec3& v : c.vertices) {
            // Measured from the character's middle and baseline, so it turns about its own foot
            // and keeps its shape; the arc then supplies the new x and z.
            const heft::Vec3 local(v.x - centreX, v.y - c.baseline, v.z);
            v = at + turn * local + heft::Vec3(0, c.baseline, 0);
        }
    }
}

void BendText::MeasureHeight() {
    _minY = std::numeric_limits<float>::max();
    _maxY = std::numeric_limits<float>::lowest();
    for (const heft::CharInfo& c : label->characters())
        for (const heft::Vec3& v : c.vertices) {
            _minY = std::min(_minY, v.y);
            _maxY = std::max(_maxY, v.y);
        }
    // Without characters the limits stay crossed, and the height is reported as 0.
    if (_minY > _maxY) _minY = _maxY = 0;
}
