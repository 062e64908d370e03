/*
 * Measures how long one world unit at the anchor appears on the canvas, then scales the element to
 * match.
 */
#include "engine/ui/WorldSizedRect.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPositioning.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace heft {

void WorldSizedRect::LateUpdate() {
    const Camera* camera = Camera::main(engine());
    auto* rect = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    // The width is a divisor below, so an empty rect has to stop here.
    if (!camera || !anchor || !rect || !canvas || rect->size().x <= 0) return;
    // Canvas units per world unit at the anchor, across the camera's view.
    const Vec3 at = anchor->Position();
    const Vec3 a = CanvasPositioning::WorldToCanvasPosition(*canvas, at, camera);
    // Stepping along the camera's right axis makes the result independent of which way the anchor
    // faces.
    const Vec3 b =
        CanvasPositioning::WorldToCanvasPosition(*canvas, at + camera->transform().Right(), camera);
    const float perUnit = glm::length(Vec2(b - a));
    if (!(perUnit > 0)) return; // also NaN: the anchor behind the camera
    // With worldWidth 2, 50 canvas units per world unit and a rect 200 wide, the scale is 0.5.
    transform().SetLocalScale(Vec3(worldWidth * perUnit / rect->size().x));
}

// Points the clone at the anchor's counterpart as given by the clone map.
void WorldSizedRect::OnCloned(const CloneMap& map) {
    anchor = map.Remap(anchor);
}

} // namespace heft
