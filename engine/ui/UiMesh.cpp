/*
 * Expands quads into plain triangles, six vertices each with no index buffer. The Quad overloads
 * all end in Add, which moves the point to the canvas and packs colours into bytes. Area reads the
 * list back in threes, so vertices appended directly through Add must also come in threes.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace heft {

namespace {
// Clamps first, because casting an out-of-range float to a byte is undefined; the added half
// rounds to nearest, so 0.5 gives 128 and 1.7 gives 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

void UiMesh::Add(const Mat4& matrix, const Vec2& local, const Vec2& uv, const Color& color,
                 const UiShape& shape) {
    UiVertex v;
    v.position = Vec2(matrix * Vec4(local, 0.0f, 1.0f));
    v.uv = uv;
    v.color[0] = Byte(color.x);
    v.color[1] = Byte(color.y);
    v.color[2] = Byte(color.z);
    v.color[3] = Byte(color.w);
    v.outline[0] = Byte(shape.outline.x);
    v.outline[1] = Byte(shape.outline.y);
    v.outline[2] = Byte(shape.outline.z);
    // The outline fades with the fill: outline alpha 0.8 at vertex alpha 0.5 is stored as 0.4.
    v.outline[3] = Byte(shape.outline.w * color.w);
    // Taken before the matrix is applied, so the rounded mask keeps its local units under rotation
    // and scale.
    v.shape = Vec4(local - shape.center, shape.halfSize);
    v.params =
        Vec4(static_cast<float>(shape.shade), shape.cornerRadius, shape.outlineWidth, shape.additive ? 1 : 0);
    vertices_.push_back(v);
}

void UiMesh::Quad(const Mat4& matrix, const Vec2& min, const Vec2& max, const Vec4& uv, const Color& color,
                  const UiShape& shape) {
    Quad(matrix, min, max, uv, color, color, shape);
}

void UiMesh::Quad(const Mat4& matrix, const Vec2& min, const Vec2& max, const Vec4& uv, const Color& bottom,
                  const Color& top, const UiShape& shape) {
    const Vec2 bl(min.x, min.y), tl(min.x, max.y), tr(max.x, max.y), br(max.x, min.y);
    // The v coordinates run opposite to y: the min.y edge samples uv.w, the bottom of the sprite.
    const Vec2 uvBl(uv.x, uv.w), uvTl(uv.x, uv.y), uvTr(uv.z, uv.y), uvBr(uv.z, uv.w);
    Add(matrix, bl, uvBl, bottom, shape);
    Add(matrix, tl, uvTl, top, shape);
    Add(matrix, tr, uvTr, top, shape);
    Add(matrix, bl, uvBl, bottom, shape);
    Add(matrix, tr, uvTr, top, shape);
    Add(matrix, br, uvBr, bottom, shape);
}

void UiMesh::Quad(const Mat4& matrix, const Vec3 corners[4], const Vec2 uvs[4], const Color& color,
                  const UiShape& shape) {
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder)
        Add(matrix, Vec2(corners[i]), uvs[i], color, shape);
}

// Halves the cross product of two edges per triangle. The absolute value keeps mirrored triangles
// from cancelling others, and overlapping ones count in full.
float UiMesh::Area() const {
    float area = 0;
    for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const Vec2 a = vertices_[i + 1].position - vertices_[i].position;
        const Vec2 b = vertices_[i + 2].position - vertices_[i].position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

} // namespace heft
