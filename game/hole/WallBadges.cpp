/*
 * Decides for each registered wall, every frame, whether its canvas badge shows and where. The
 * wall must pass three tests in turn: it still stands, its box overlaps the view, and its centre
 * lies outside the margin frame. Walls are kept as plain positions and sizes, so physics is asked
 * whether one still exists.
 */
#include "game/hole/WallBadges.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPositioning.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Layers.h"

#include <algorithm>

namespace {
constexpr float kStandingProbe = 0.2f; // metres round the wall's centre that its collider fills
} // namespace

void WallBadges::Add(const heft::Vec3& centre, const heft::Vec3& halfExtents, heft::GameObject& badge) {
    walls_.push_back({centre, halfExtents, &badge});
    badge.SetActive(false);
}

void WallBadges::LateUpdate() {
    const heft::Camera* camera = heft::Camera::main(engine());
    const heft::Canvas* canvas = gameObject().GetComponentInParent<heft::Canvas>();
    heft::PhysicsSystem* physics = engine().GetSystem<heft::PhysicsSystem>();
    if (!camera || !canvas || !physics) return;
    // Canvas positions are measured from the centre, so a 1080 x 1920 canvas allows x within ±470
    // and y within ±890.
    const heft::Vec2 half = canvas->size() * 0.5f - heft::Vec2(kEdgeMargin);
    for (const Wall& wall : walls_) {
        bool show =
            !physics->OverlapSphere(wall.centre, kStandingProbe, heft::LayerBit(Layers::Walls)).empty();
        // On screen at all: the box's corners span part of the view.
        heft::Vec2 lo(1e9f), hi(-1e9f);
        // The three bits of `corner` pick the signs of x, y and z: 5 is binary 101, giving (1, -1,
        // 1). A broken wall skips the projection.
        for (int corner = 0; corner < 8 && show; ++corner) {
            const heft::Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            const heft::Vec3 v = camera->WorldToViewportPoint(wall.centre + sign * wall.halfExtents);
            lo = glm::min(lo, heft::Vec2(v));
            hi = glm::max(hi, heft::Vec2(v));
        }
        show = show && hi.x > 0 && lo.x < 1 && hi.y > 0 && lo.y < 1;
        // The wall's own badge, at its centre, already in full view.
        const heft::Vec2 at(heft::CanvasPositioning::WorldToCanvasPosition(*canvas, wall.centre, camera));
        const heft::Vec2 pinned = glm::clamp(at, -half, half);
        // Clamping leaves a point inside the frame untouched, so a difference means the centre is
        // outside: with a limit of 470, x = 500 is pinned to 470 and shown, x = 300 is hidden.
        show = show && pinned != at;
        if (wall.badge->activeSelf() != show) wall.badge->SetActive(show);
        if (!show) continue;
        if (auto* rect = wall.badge->GetComponent<heft::RectTransform>()) rect->SetAnchoredPosition(pinned);
    }
}

void WallBadges::OnCloned(const heft::CloneMap& map) {
    for (Wall& wall : walls_)
        wall.badge = map.Remap(wall.badge);
}
