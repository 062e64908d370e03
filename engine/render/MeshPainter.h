#pragma once
// Paints the mesh renderers of a hierarchy into a picture on the CPU, with no GL: an
// orthographic view from a direction, one light with ambient and a soft highlight, a depth test,
// supersampled edges and an optional outline round the silhouette. What the screens show of a
// 3D model (icons), made at start-up, in headless runs as much as in a window, so the pictures
// exist wherever the UI does and need no GPU read-back.
//
// The hierarchy is fitted into the picture with a margin; only renderers whose objects are
// active by their own flags (up to the root) are painted, with their material's colour (lit or
// unlit); transparent materials (glows, halos) and textures are left out. Works on templates.
//
// Cost: linear in triangles and in the pixels they cover, times supersample²: about a
// millisecond for a model of a thousand triangles at 128 x 128 pixels.

#include "engine/core/Math.h"

#include <vector>

namespace heft {

class GameObject;

struct PaintView {
    Vec3 eulerDegrees{35.0f, -30.0f, 0.0f}; // the view's rotation: looking down 35°, from the right
    Vec3 toLight{-0.45f, 0.75f, -0.5f};     // towards the light, in view space (x right, y up)
    float ambient = 0.5f;                   // light everywhere
    float diffuse = 0.6f;                   // light facing the light
    float highlight = 0.25f;                // strength of the shine facing the light
    float margin = 0.08f;                   // of the picture's size, on every side
    int supersample = 3;                    // samples per pixel along each axis
    float outlinePixels = 0;                // 0: no outline
    Color outlineColor{0.1f, 0.1f, 0.15f, 1.0f};
};

// Straight-alpha colours, row-major, top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;
    const Color& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

namespace MeshPainter {

// A picture of `root` and everything under it; transparent where nothing was painted.
PixelImage Paint(const GameObject& root, int width, int height, const PaintView& view = {});

} // namespace MeshPainter
} // namespace heft
