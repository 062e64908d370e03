/*
 * Fits a canvas to the screen and ties it to the engine's UiSystem. Fit turns screen pixels into
 * canvas units and resets the root transform, while Fits tells whether the stored scale still
 * holds. The public getters settle the UI first, so they return values of a standing layout.
 * Enabling and disabling add and remove the canvas from the system, if the engine has one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace heft {

namespace {
float ScaleFor(const GameObject& object, const Vec2& screen) {
    const auto* scaler = object.GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor(screen) : 1.0f;
}
} // namespace

bool Canvas::Fits(const Vec2& screen) const {
    // Exact comparison works because the same scaler fields and screen give the same float again.
    return ScaleFor(gameObject(), screen) == scaleFactor_;
}

void Canvas::Fit(const Vec2& screen) {
    scaleFactor_ = ScaleFor(gameObject(), screen);
    size_ = screen / scaleFactor_;
    Transform& t = transform();
    const Vec3 centre(size_ * 0.5f, 0.0f);
    // Each part is written only when it differs, so fitting the same screen again leaves the
    // transform untouched.
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
    if (t.LocalRotation() != Quat(1, 0, 0, 0)) t.SetLocalRotation(Quat(1, 0, 0, 0));
    if (t.LocalScale() != Vec3(1.0f)) t.SetLocalScale(Vec3(1.0f));
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        rect->pivot = Vec2(0.5f);
        rect->SizeAsRoot(size_);
    }
}

Vec2 Canvas::size() const {
    if (const auto* ui = engine().GetSystem<UiSystem>()) ui->Settle();
    return size_;
}

float Canvas::scaleFactor() const {
    if (const auto* ui = engine().GetSystem<UiSystem>()) ui->Settle();
    return scaleFactor_;
}

void Canvas::OnEnable() {
    if (auto* ui = engine().GetSystem<UiSystem>()) ui->Add(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = engine().GetSystem<UiSystem>()) ui->Remove(*this);
}

} // namespace heft
