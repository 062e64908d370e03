#pragma once
// The canvas's vertex list for one frame: triangles in canvas units, all sampling the UI
// atlas, so the whole canvas draws in one call. Graphics append to it in draw order. Built on
// the CPU (headless too, for tests); the draw pass only uploads it. Its storage keeps its
// capacity, so rebuilding every frame does not allocate.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace heft {

enum class UiShade : std::uint8_t {
    Sprite = 0, // atlas colour times vertex colour, with an optional rounded-rectangle mask
    Text = 1,   // signed distance field glyph with optional outline
};

struct UiVertex {
    Vec2 position;           // canvas units
    Vec2 uv;                 // atlas
    std::uint8_t color[4];   // straight alpha
    std::uint8_t outline[4]; // outline colour (text and bordered shapes)
    Vec4 shape;              // rounded mask: point relative to the rect centre, rect half size
    Vec4 params;             // shade, corner radius, outline width, additive (1) or not
};

// Shape settings shared by the vertices of one quad or polygon.
struct UiShape {
    UiShade shade = UiShade::Sprite;
    Vec2 center{0.0f};      // local rect centre (for the rounded mask)
    Vec2 halfSize{0.0f};    // local rect half size
    float cornerRadius = 0; // canvas units; 0 = square corners
    float outlineWidth = 0; // canvas units for shapes, distance-field units (0..0.45) for text
    Color outline{0.0f};
    bool additive = false;
};

class UiMesh {
public:
    void Clear() { vertices_.clear(); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }

    // A vertex at `local` (the graphic's local space) transformed by `matrix` to the canvas.
    void Add(const Mat4& matrix, const Vec2& local, const Vec2& uv, const Color& color, const UiShape& shape);
    // A quad from local corners min..max; uv = (u0, v0 top-left, u1, v1 bottom-right).
    void Quad(const Mat4& matrix, const Vec2& min, const Vec2& max, const Vec4& uv, const Color& color,
              const UiShape& shape);
    // The same with a vertical gradient: `bottom` along the min.y edge, `top` along max.y.
    void Quad(const Mat4& matrix, const Vec2& min, const Vec2& max, const Vec4& uv, const Color& bottom,
              const Color& top, const UiShape& shape);
    // A quad from four arbitrary local corners (bottom-left, top-left, top-right, bottom-right).
    void Quad(const Mat4& matrix, const Vec3 corners[4], const Vec2 uvs[4], const Color& color,
              const UiShape& shape);

    // Sum of the triangles' areas in canvas units (tests and fill checks).
    float Area() const;

private:
    std::vector<UiVertex> vertices_;
};

} // namespace heft
