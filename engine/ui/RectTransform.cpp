/*
 * Turns anchors, pivot, sizeDelta and anchored position into a size and a local position. Each
 * position written to the Transform is remembered in written_; a later difference counts as a move
 * by hand and is converted back to an anchored position. Both conversions use the parent rectangle
 * kept from the last Layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace heft {

// With a parent from (-540, -960) to (540, 960) and both anchors at (0.5, 1), lo and hi coincide
// at (0, 960) and the pivot has no effect.
Vec2 RectTransform::AnchorReference() const {
    const Vec2 span = parentRect_.size();
    const Vec2 lo = parentRect_.min + anchorMin * span;
    const Vec2 hi = parentRect_.min + anchorMax * span;
    return lo + (hi - lo) * pivot;
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3& local = transform().LocalPosition();
    if (laidOut_ && local != written_) return Vec2(local) - AnchorReference();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vec2& p) {
    anchoredPosition_ = p;
    Transform& t = transform();
    written_ = Vec3(AnchorReference() + p, t.LocalPosition().z);
    t.SetLocalPosition(written_);
    laidOut_ = true;
}

void RectTransform::Stretch() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    pivot = Vec2(0.5f);
    sizeDelta = Vec2(0.0f);
    SetAnchoredPosition(Vec2(0.0f));
}

void RectTransform::Anchor(const Vec2& point, const Vec2& size, const Vec2& position) {
    anchorMin = anchorMax = pivot = point;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

Rect RectTransform::rect() const {
    return {-pivot * size_, (Vec2(1.0f) - pivot) * size_};
}

void RectTransform::Layout(const Rect& parentRect) {
    Transform& t = transform();
    // A local position set by hand since the last layout moves the anchored position with it;
    // one set before the first layout is measured from the parent's rectangle it now gets.
    const bool movedByHand = t.LocalPosition() != written_;
    // Must run before parentRect_ is replaced: the moved position was relative to the old
    // rectangle, and a parent resize would otherwise count as part of the move.
    if (laidOut_ && movedByHand) anchoredPosition_ = Vec2(t.LocalPosition()) - AnchorReference();
    parentRect_ = parentRect;
    if (!laidOut_ && movedByHand) anchoredPosition_ = Vec2(t.LocalPosition()) - AnchorReference();
    const Vec2 span = parentRect.size() * (anchorMax - anchorMin);
    // A negative sizeDelta insets a stretched rectangle: 1080 wide with -40 gives 1040. The clamp
    // stops a small parent from producing a negative size.
    size_ = glm::max(span + sizeDelta, Vec2(0.0f));
    const Vec3 local(AnchorReference() + anchoredPosition_, t.LocalPosition().z);
    if (local != t.LocalPosition()) t.SetLocalPosition(local);
    written_ = local;
    laidOut_ = true;
}

} // namespace heft
