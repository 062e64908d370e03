/*
 * Builds box, sphere, capsule, cylinder, cone and plane meshes centred on the origin, with normals
 * and texture coordinates. Each shape feeds vertices to a MeshBuilder, joins them by index, and
 * ends with Build, which moves the arrays into the mesh and leaves the builder spent. Spheres and
 * capsules share LatLong, plain boxes go through RoundedBox, and Cap closes cylinders and cones.
 * Positions are repeated where normals or texture coordinates must differ, which keeps edges hard
 * and gives textures a seam.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace heft::Primitives {

namespace {

// Collects vertices and triangles; every triangle is wound outwards by checking it against
// its vertex normals, so the shape code only has to get the normals right.
class MeshBuilder {
public:
    std::uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        vertices_.push_back({p, glm::normalize(n), uv});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    // The length of `face` is twice the triangle's area and its direction is the side the current
    // order winds to; when it opposes the summed vertex normals, two corners are swapped. The
    // vertices must therefore carry outward normals before they are joined.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3& pa = vertices_[a].position;
        const Vec3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
        if (glm::dot(face, face) < 1e-14f) return; // degenerate (poles, apex)
        const Vec3 n = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
        if (glm::dot(face, n) < 0) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (cols + 1) x (rows + 1) vertices laid out row by row; joins it into quads.
    void Grid(std::uint32_t first, int cols, int rows) {
        const auto at = [&](int c, int r) { return first + static_cast<std::uint32_t>(r * (cols + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                Quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
    }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(vertices_.size()); }
    MeshPtr Build() { return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_)); }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

constexpr Vec3 kFaceNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// Two axes spanning the face with normal n.
void FaceAxes(const Vec3& n, Vec3& u, Vec3& v) {
    // The first axis must not be parallel to n, or the cross product would vanish; faces up and
    // down take x, the others y.
    u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    v = glm::cross(n, u);
}

// Points on the surface of a sphere ring by ring: theta from the top (0) to the bottom (pi),
// with the upper half lifted by `lift` and the lower half lowered by it (a capsule when > 0).
MeshPtr LatLong(float radius, float lift, int segments, int halfRings) {
    MeshBuilder b;
    const int rings = halfRings * 2;
    // Both halves make their own equator row: with 4 half rings, r = 4 of the upper half and r = 0
    // of the lower both give theta = pi/2, and the lift can then part them.
    for (int half = 0; half < 2; ++half) {
        const std::uint32_t first = b.Count();
        for (int r = 0; r <= halfRings; ++r) {
            const float theta = Math::kPi * 0.5f * static_cast<float>(r + half * halfRings) / halfRings;
            const float y = std::cos(theta);
            const float ring = std::sin(theta);
            const float offset = half == 0 ? lift : -lift;
            // The last column repeats the first one's position with u = 1 instead of 0, so the
            // texture ends at the seam rather than running backwards.
            for (int s = 0; s <= segments; ++s) {
                const float phi = 2 * Math::kPi * static_cast<float>(s) / segments;
                const Vec3 n(ring * std::cos(phi), y, ring * std::sin(phi));
                const float v = 1.0f - static_cast<float>(r + half * halfRings) / rings;
                b.Vertex(n * radius + Vec3(0, offset, 0), n, {static_cast<float>(s) / segments, v});
            }
        }
        b.Grid(first, segments, halfRings);
    }
    if (lift > 0) { // the straight middle of a capsule joins the two equators
        // Last row of the upper half and first row of the lower: with 4 half rings and 8 segments
        // they start at 36 and 45. Without lift they coincide and need no quads.
        const std::uint32_t upper = static_cast<std::uint32_t>(halfRings * (segments + 1));
        const std::uint32_t lower = static_cast<std::uint32_t>((halfRings + 1) * (segments + 1));
        for (int s = 0; s < segments; ++s) {
            const auto k = static_cast<std::uint32_t>(s);
            b.Quad(upper + k, upper + k + 1, lower + k + 1, lower + k);
        }
    }
    return b.Build();
}

// A disc cap at height y facing `up` (+1 or -1).
void Cap(MeshBuilder& b, float radius, float y, float up, int segments) {
    // The cap has its own rim vertices with vertical normals; sharing the side wall's would round
    // off the shading at the edge.
    const Vec3 n(0, up, 0);
    const std::uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    const std::uint32_t first = b.Count();
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2 * Math::kPi * static_cast<float>(s) / segments;
        const Vec2 c(std::cos(phi), std::sin(phi));
        b.Vertex({c.x * radius, y, c.y * radius}, n, c * 0.5f + 0.5f);
    }
    for (int s = 0; s < segments; ++s)
        b.Triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s + 1));
}

} // namespace

MeshPtr Box(const Vec3& size) {
    // With radius 0 each face has just its 4 corners, 24 vertices in all, so every edge is hard.
    return RoundedBox(size, 0.0f, 1);
}

MeshPtr RoundedBox(const Vec3& size, float radius, int cornerSegments) {
    const Vec3 half = size * 0.5f;
    // Beyond half the shortest side the inner box would turn inside out; at that limit a cube
    // becomes a sphere.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const int seg = radius > 0 ? std::max(1, cornerSegments) : 0;
    const Vec3 inner = half - Vec3(radius);
    // Coordinates across a face, from -1 to 1 of the face's half size: the flat middle, then
    // the rounded band in equal angle steps (tan keeps the band's normals evenly spread).
    const auto coords = [&](float h, float in) {
        // For half size 1, radius 0.2 and 2 segments this gives -1, -0.883, -0.8, 0.8, 0.883 and
        // 1.
        std::vector<float> out;
        for (int k = seg; k > 0; --k)
            out.push_back(-in - radius * std::tan(Math::kPi * 0.25f * k / seg));
        out.push_back(-in);
        out.push_back(in);
        for (int k = 1; k <= seg; ++k)
            out.push_back(in + radius * std::tan(Math::kPi * 0.25f * k / seg));
        for (float& c : out)
            c = std::clamp(c, -h, h);
        return out;
    };
    MeshBuilder b;
    for (const Vec3& n : kFaceNormals) {
        Vec3 u, v;
        FaceAxes(n, u, v);
        const float hu = glm::dot(glm::abs(u), half), hv = glm::dot(glm::abs(v), half);
        const float iu = glm::dot(glm::abs(u), inner), iv = glm::dot(glm::abs(v), inner);
        const float hn = glm::dot(glm::abs(n), half);
        const auto cu = coords(hu, iu), cv = coords(hv, iv);
        const std::uint32_t first = b.Count();
        for (float y : cv)
            for (float x : cu) {
                const Vec3 p = n * hn + u * x + v * y;
                // p lies on the sharp box and q is the nearest point of the inner box; the vertex
                // goes `radius` away from q towards p. With half size 1 and radius 0.2, p = (1, 1,
                // 0) gives q = (0.8, 0.8, 0) and a vertex near (0.94, 0.94, 0). With radius 0, p
                // equals q, so there is no direction to normalise and the face normal serves.
                const Vec3 q = glm::clamp(p, -inner, inner);
                const Vec3 out = radius > 0 ? glm::normalize(p - q) : n;
                b.Vertex(q + out * radius + (radius > 0 ? Vec3(0) : p - q), out,
                         {x / (2 * hu) + 0.5f, y / (2 * hv) + 0.5f});
            }
        b.Grid(first, static_cast<int>(cu.size()) - 1, static_cast<int>(cv.size()) - 1);
    }
    return b.Build();
}

MeshPtr Sphere(float radius, int segments, int rings) {
    return LatLong(radius, 0.0f, std::max(3, segments), std::max(1, rings / 2));
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
    // The height includes both caps: radius 0.5 and height 2 lift each half by 0.5. A height below
    // twice the radius gives a plain sphere.
    const float lift = std::max(0.0f, height * 0.5f - radius);
    return LatLong(radius, lift, std::max(3, segments), std::max(1, capRings));
}

MeshPtr Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    MeshBuilder b;
    const float h = height * 0.5f;
    const std::uint32_t first = b.Count();
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * Math::kPi * static_cast<float>(s) / segments;
            const Vec3 n(std::cos(phi), 0, std::sin(phi));
            b.Vertex(n * radius + Vec3(0, row == 0 ? -h : h, 0), n,
                     {static_cast<float>(s) / segments, static_cast<float>(row)});
        }
    b.Grid(first, segments, 1);
    Cap(b, radius, h, 1, segments);
    Cap(b, radius, -h, -1, segments);
    return b.Build();
}

MeshPtr Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    MeshBuilder b;
    const float h = height * 0.5f;
    const float slant = std::sqrt(radius * radius + height * height);
    for (int s = 0; s < segments; ++s) {
        const float phi0 = 2 * Math::kPi * static_cast<float>(s) / segments;
        const float phi1 = 2 * Math::kPi * static_cast<float>(s + 1) / segments;
        const float mid = (phi0 + phi1) * 0.5f;
        const auto normal = [&](float phi) {
            // Perpendicular to the slope: radius 3 and height 4 give a slant of 5, so 0.8 outwards
            // and 0.6 up.
            return Vec3(std::cos(phi) * height / slant, radius / slant, std::sin(phi) * height / slant);
        };
        // Each segment has its own tip vertex, since one shared tip could not hold a normal for
        // every side.
        const std::uint32_t tip = b.Vertex({0, h, 0}, normal(mid), {0.5f, 1});
        const std::uint32_t a = b.Vertex({std::cos(phi0) * radius, -h, std::sin(phi0) * radius}, normal(phi0),
                                         {static_cast<float>(s) / segments, 0});
        const std::uint32_t c = b.Vertex({std::cos(phi1) * radius, -h, std::sin(phi1) * radius}, normal(phi1),
                                         {static_cast<float>(s + 1) / segments, 0});
        b.Triangle(tip, a, c);
    }
    Cap(b, radius, -h, -1, segments);
    return b.Build();
}

MeshPtr Plane(float width, float depth) {
    MeshBuilder b;
    const float w = width * 0.5f, d = depth * 0.5f;
    const Vec3 up(0, 1, 0);
    const auto v0 = b.Vertex({-w, 0, -d}, up, {0, 0});
    const auto v1 = b.Vertex({w, 0, -d}, up, {1, 0});
    const auto v2 = b.Vertex({w, 0, d}, up, {1, 1});
    const auto v3 = b.Vertex({-w, 0, d}, up, {0, 1});
    // In this order both triangles wind downwards, and Triangle turns them to match the upward
    // normals.
    b.Quad(v0, v1, v2, v3);
    return b.Build();
}

} // namespace heft::Primitives
