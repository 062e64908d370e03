/*
 * Keeps the canvas registered with the UiSystem while enabled, and fits its root to a screen: 1080
 * x 1920 pixels at a scale factor of 0.5 give 2160 x 3840 units, centred at (1080, 1920).
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace heft {

void Canvas::Fit(const Vec2& screen) {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ScaleFactor(screen) : 1.0f;
    size_ = screen / scaleFactor_;
    Transform& t = transform();
    const Vec3 centre(size_ * 0.5f, 0.0f);
    // Each setter runs only on a difference, so refitting to the same screen leaves the transform
    // untouched.
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
    if (t.LocalRotation() != Quat(1, 0, 0, 0)) t.SetLocalRotation(Quat(1, 0, 0, 0));
    if (t.LocalScale() != Vec3(1.0f)) t.SetLocalScale(Vec3(1.0f));
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        rect->pivot = Vec2(0.5f);
        rect->SizeAsRoot(size_);
    }
}

void Canvas::OnEnable() {
    if (auto* ui = engine().GetSystem<UiSystem>()) ui->Add(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = engine().GetSystem<UiSystem>()) ui->Remove(*this);
}

} // namespace heft
