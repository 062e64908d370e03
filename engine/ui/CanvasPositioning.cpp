/*
 * Brings each input to a viewport fraction, then scales its distance from the middle by the canvas
 * size: 0.75 across a canvas 1080 units wide gives x = 270.
 */
#include "engine/ui/CanvasPositioning.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace heft::CanvasPositioning {

Vec3 WorldToCanvasPosition(const Canvas& canvas, const Vec3& world, const Camera* camera,
                           bool useNormalizedViewport) {
    if (!camera) camera = Camera::main(canvas.engine());
    if (!camera) return Vec3(0.0f);
    Vec3 v = camera->WorldToViewportPoint(world);
    if (useNormalizedViewport) {
        const Vec4& r = camera->viewportRect;
        // The rectangle holds x, y, width and height as fractions: with x = 0.5 and width 0.5, a
        // point at 0.5 moves to 0.75.
        v.x = v.x * r.z + r.x;
        v.y = v.y * r.w + r.y;
    }
    return ViewportToCanvasPosition(canvas, v);
}

Vec3 ViewportToCanvasPosition(const Canvas& canvas, const Vec3& viewport) {
    const Vec2 size = canvas.size();
    return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, 0.0f};
}

Vec3 ScreenToCanvasPosition(const Canvas& canvas, const Vec3& screen) {
    const Screen& s = canvas.engine().screen;
    // The floor of 1 avoids dividing by zero on an empty screen.
    const Vec3 v(screen.x / static_cast<float>(std::max(1, s.width)),
                 screen.y / static_cast<float>(std::max(1, s.height)), 0);
    return ViewportToCanvasPosition(canvas, v);
}

} // namespace heft::CanvasPositioning
