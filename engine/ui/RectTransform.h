#pragma once
// The rectangle of a UI object, relative to its parent's rectangle (canvas units, y up).
//
// anchorMin/anchorMax are fractions of the parent's rectangle; together with sizeDelta they
// give the size (size = anchor span + sizeDelta). pivot is the point of the rectangle (as a
// fraction of its size) that sits at the anchor reference point + anchoredPosition, and the
// point the object scales and turns about. The object's Transform is the same position: its
// local position is kept at anchor reference + anchoredPosition, so moving the Transform (a
// tween, SetPosition) moves the anchored position too, also before the first layout (a hidden
// object placed by hand keeps its place when it first shows). Layout runs in the UiSystem's
// passes, and only where the parent's rectangle, a setting or a move by hand changed since the
// last one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiParts.h"

namespace heft {

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Reading it lays the UI out first if no pass stands (UiSystem::Settle).
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(const Vec2& p);
    // Fills the parent (anchors 0..1, no size change, centred).
    void Stretch();
    // Anchors and pivot at one point of the parent (e.g. {0.5, 1} top centre), with a size.
    void Anchor(const Vec2& point, const Vec2& size, const Vec2& position = Vec2(0.0f));

    // The rectangle in the object's local space (relative to the pivot), and its size, as laid
    // out: reading them lays the UI out first if no pass stands (UiSystem::Settle).
    Rect rect() const;
    Vec2 size() const;
    // The same from the last layout, without one: what the UiSystem's pass reads.
    Rect LaidOutRect() const { return {-pivot * size_, (Vec2(1.0f) - pivot) * size_}; }

    // Lays this rectangle out inside the parent's (local rect of the parent, relative to its
    // pivot). Called parents first by the UiSystem.
    void Layout(const Rect& parentRect);
    // The canvas root: takes `size` and leaves the Transform to the canvas.
    void SizeAsRoot(const Vec2& size) { size_ = size; }

    // The UI parts of this object, for the UiSystem's passes.
    const UiParts& Parts() { return parts_.Get(gameObject()); }

private:
    struct Settings {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        bool operator==(const Settings&) const = default;
    };
    Settings CurrentSettings() const { return {anchorMin, anchorMax, pivot, sizeDelta}; }
    void SettleUi() const;
    Vec2 AnchorReference() const;

    Vec2 anchoredPosition_{0.0f};
    Vec2 size_{100.0f, 100.0f};
    Rect parentRect_{{-540, -960}, {540, 960}};
    Vec3 written_{
        0.0f}; // the local position Layout last wrote (a new object's 0); anything else was moved by hand
    Settings laidOutWith_{}; // the settings of the last Layout
    bool laidOut_ = false;   // anchoredPosition_ holds (set by Layout or SetAnchoredPosition)
    bool hasLayout_ = false; // Layout ran
    UiPartsCache parts_;
};

} // namespace heft
