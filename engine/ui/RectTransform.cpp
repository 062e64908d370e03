#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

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
    SettleUi(); // a move by hand before the first layout is measured from the rectangle it gets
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

void RectTransform::SettleUi() const {
    if (const auto* ui = engine().GetSystem<UiSystem>()) ui->Settle();
}

Rect RectTransform::rect() const {
    SettleUi();
    return LaidOutRect();
}

Vec2 RectTransform::size() const {
    SettleUi();
    return size_;
}

void RectTransform::Layout(const Rect& parentRect) {
    Transform& t = transform();
    // A local position set by hand since the last layout moves the anchored position with it;
    // one set before the first layout is measured from the parent's rectangle it now gets.
    const bool movedByHand = t.LocalPosition() != written_;
    const Settings settings = CurrentSettings();
    if (hasLayout_ && !movedByHand && parentRect == parentRect_ && settings == laidOutWith_) return;
    if (laidOut_ && movedByHand) anchoredPosition_ = Vec2(t.LocalPosition()) - AnchorReference();
    parentRect_ = parentRect;
    if (!laidOut_ && movedByHand) anchoredPosition_ = Vec2(t.LocalPosition()) - AnchorReference();
    const Vec2 span = parentRect.size() * (anchorMax - anchorMin);
    size_ = glm::max(span + sizeDelta, Vec2(0.0f));
    const Vec3 local(AnchorReference() + anchoredPosition_, t.LocalPosition().z);
    if (local != t.LocalPosition()) t.SetLocalPosition(local);
    written_ = local;
    laidOutWith_ = settings;
    laidOut_ = true;
    hasLayout_ = true;
}

} // namespace heft
