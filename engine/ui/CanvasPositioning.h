#pragma once
// Conversions from world, viewport and screen positions to canvas positions relative to the
// canvas centre (canvas units, y up): what a control at the centre of a full-screen parent
// uses as its anchored position (floating texts over the world).

#include "engine/core/Math.h"

namespace heft {

class Camera;
class Canvas;

namespace CanvasPositioning {

// With no camera, the main camera of the canvas's engine. With `useNormalizedViewport`, the camera's viewport
// rectangle maps the point first.
Vec3 WorldToCanvasPosition(const Canvas& canvas, const Vec3& world, const Camera* camera = nullptr,
                           bool useNormalizedViewport = false);
// Viewport point (0..1 across the view) to the canvas: ((v - 0.5) * canvas size, 0).
Vec3 ViewportToCanvasPosition(const Canvas& canvas, const Vec3& viewport);
// Screen pixels (origin bottom-left) to the canvas.
Vec3 ScreenToCanvasPosition(const Canvas& canvas, const Vec3& screen);

} // namespace CanvasPositioning
} // namespace heft
