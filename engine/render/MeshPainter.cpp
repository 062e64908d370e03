/*
 * Paints an object and its children into an image on the CPU, with no GL calls. Paint has Collect
 * bring the opaque surfaces into view space, fits their bounds to the picture, and rasterises them
 * into a Samples canvas that is supersample times larger each way. Resolve then shades the visible
 * samples and averages them down to pixels, and Outline adds the rim last. The projection is
 * orthographic, so depth serves only to decide which surface is in front.
 */
#include "engine/render/MeshPainter.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace heft {

namespace {

// One vertex in view space: x right, y up, z away from the viewer.
struct ViewVertex {
    Vec3 position;
    Vec3 normal;
};

// One renderer's geometry in view space. Its position in the list returned by Collect is the
// number that Samples stores for each sample.
struct Surface {
    std::vector<ViewVertex> vertices;
    std::vector<std::uint32_t> indices;
    Color color;
    bool unlit;
};

// Whether the object and every parent up to `root` are active by their own flags.
bool Shown(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform; t; t = t->Parent()) {
        if (!t->gameObject().activeSelf()) return false;
        if (&t->gameObject() == &root) return true;
    }
    // Reached only when root is not among the parents; every object up to the top was active.
    return true;
}

std::vector<Surface> Collect(const GameObject& root, const Quat& view) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    // Measuring from the root cancels its own place, turn and scale in the world, so only the view
    // angles decide how it is seen.
    const Mat4 toRoot = root.transform.WorldToLocalMatrix();
    const Mat3 toView = glm::mat3_cast(glm::inverse(view));
    std::vector<Surface> surfaces;
    for (const MeshRenderer* r : renderers) {
        const Material* material = r->activeMaterial();
        if (!r->mesh || !material || material->queue == RenderQueue::Transparent) continue;
        if (!r->enabled() || !Shown(r->gameObject(), root)) continue;
        const Mat4 model = toRoot * r->transform().LocalToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling.
        const Mat3 normals = toView * glm::transpose(glm::inverse(Mat3(model)));
        Surface s{{}, r->mesh->indices(), material->color, material->unlit};
        s.vertices.reserve(r->mesh->vertices().size());
        for (const MeshVertex& v : r->mesh->vertices()) {
            const Vec3 n = normals * v.normal;
            // A zero normal is kept as it is, to avoid dividing by zero; Paint's shading has a
            // fallback for it.
            const float length = glm::length(n);
            s.vertices.push_back(
                {toView * Vec3(model * Vec4(v.position, 1.0f)), length > 0 ? n / length : n});
        }
        surfaces.push_back(std::move(s));
    }
    return surfaces;
}

// The supersampled canvas. The depth pass keeps, per sample, the nearest surface and its
// interpolated normal; shading runs once per sample that shows, not per triangle that covers it.
class Samples {
public:
    static constexpr std::int32_t kEmpty = -1;

    Samples(int width, int height)
        : width_(width), height_(height), depth_(Count(), std::numeric_limits<float>::infinity()),
          normal_(Count(), Vec3(0.0f)), surface_(Count(), kEmpty) {}

    // One triangle in sample coordinates (x right, y down, z away) with its vertex normals.
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const ViewVertex& va, const ViewVertex& vb,
                  const ViewVertex& vc, std::int32_t surface) {
        // Dividing by the signed area makes the weights positive inside the triangle for either
        // winding. Triangles seen edge-on have almost no area and are skipped before the division.
        const float area = Edge(a, b, c);
        if (std::abs(area) < 1e-12f) return;
        const float inverse = 1.0f / area;
        // The bounding box is cut to the canvas, so the loops cannot write outside it; a triangle
        // wholly outside gives an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec3 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0.0f);
                const float wa = Edge(b, c, p) * inverse, wb = Edge(c, a, p) * inverse;
                // Taken as the remainder so that the three weights add up to one.
                const float wc = 1.0f - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const float z = wa * a.z + wb * b.z + wc * c.z;
                const std::size_t i = static_cast<std::size_t>(y * width_ + x);
                // On equal depth the surface drawn first stays, which also settles samples lying
                // exactly on an edge shared by two triangles.
                if (z >= depth_[i]) continue;
                depth_[i] = z;
                // Interpolated normals are shorter than unit length where the corners differ;
                // Paint normalises them when shading.
                normal_[i] = wa * va.normal + wb * vb.normal + wc * vc.normal;
                surface_[i] = surface;
            }
    }

    // Shades each shown sample and averages s x s samples into each pixel: colour over the
    // covered samples, alpha by coverage.
    template <typename Shade>
    PixelImage Resolve(int s, Shade shade) const {
        // The canvas must be a whole multiple of s in both directions, as Paint makes it.
        PixelImage image{width_ / s, height_ / s, {}};
        image.pixels.resize(static_cast<std::size_t>(image.width * image.height), Color(0.0f));
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                Vec3 sum(0.0f);
                int covered = 0;
                for (int j = 0; j < s; ++j)
                    for (int i = 0; i < s; ++i) {
                        const std::size_t k = static_cast<std::size_t>((y * s + j) * width_ + x * s + i);
                        if (surface_[k] == kEmpty) continue;
                        sum += shade(surface_[k], normal_[k]);
                        ++covered;
                    }
                // With s = 2 and three of four samples covered, the colour is the mean of those
                // three and alpha is 0.75, so edge pixels take on no background colour. Pixels
                // with no covered sample stay fully transparent.
                if (covered > 0)
                    image.pixels[static_cast<std::size_t>(y * image.width + x)] =
                        Color(sum / static_cast<float>(covered), static_cast<float>(covered) / float(s * s));
            }
        return image;
    }

private:
    std::size_t Count() const { return static_cast<std::size_t>(width_ * height_); }
    // Twice the signed area of a, b, p; its sign tells which side of the line p is on. For (0,0),
    // (4,0), (0,3) it is 12, for an area of 6.
    static float Edge(const Vec3& a, const Vec3& b, const Vec3& p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }

    // Must stay ahead of the vectors: members are initialised in declaration order, and Count()
    // reads these two to size the rest.
    int width_, height_;
    std::vector<float> depth_;
    std::vector<Vec3> normal_;
    std::vector<std::int32_t> surface_;
};

// A dark rim of `pixels` round the silhouette, under the picture's own edge pixels.
void Outline(PixelImage& image, float pixels, const Color& color) {
    const int reach = static_cast<int>(std::ceil(pixels));
    struct Tap {
        int dx, dy;
        float weight; // how much of a covered neighbour there reaches this pixel
    };
    std::vector<Tap> taps;
    for (int j = -reach; j <= reach; ++j)
        for (int i = -reach; i <= reach; ++i) {
            // Falls from 1 to 0 across one pixel for a soft edge. With pixels = 1.5, a direct
            // neighbour weighs 1, a diagonal one about 0.59, and one two pixels away 0, so it is
            // dropped.
            const float weight =
                std::clamp(pixels + 0.5f - std::sqrt(static_cast<float>(i * i + j * j)), 0.0f, 1.0f);
            if (weight > 0) taps.push_back({i, j, weight});
        }
    // Reads come from a copy, otherwise a rim just painted would count as silhouette and grow its
    // own rim.
    const PixelImage source = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Color& out = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            const float a = out.w;
            if (a >= 1) continue; // fully painted: no rim shows through
            float near = 0;       // how much of the silhouette lies within the rim's reach
            for (const Tap& t : taps) {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
                near = std::max(near, source.At(sx, sy).w * t.weight);
            }
            // The rim fills only what the pixel leaves uncovered. With a = 0.5 and a full opaque
            // rim, alpha becomes 1 and the colour is an even mix; dividing by alpha keeps the
            // colour unmultiplied.
            const float rim = near * color.w * (1 - a);
            const float alpha = a + rim;
            if (alpha > 0) out = Color((Vec3(out) * a + Vec3(color) * rim) / alpha, alpha);
        }
}

} // namespace

PixelImage MeshPainter::Paint(const GameObject& root, int width, int height, const PaintView& view) {
    const int s = std::max(1, view.supersample);
    const std::vector<Surface> surfaces = Collect(root, Math::Euler(view.eulerDegrees));
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Surface& surface : surfaces)
        for (const ViewVertex& v : surface.vertices) {
            lo = glm::min(lo, Vec2(v.position));
            hi = glm::max(hi, Vec2(v.position));
        }
    Samples samples(width * s, height * s);
    // With nothing to draw, or bounds with no width or height, the scale below would divide by
    // zero. The untouched canvas resolves to a transparent picture of the requested size.
    if (surfaces.empty() || hi.x <= lo.x || hi.y <= lo.y)
        return samples.Resolve(s, [](std::int32_t, const Vec3&) { return Vec3(0.0f); });

    // Fit the projected bounds into the picture inside its margin, centred.
    const Vec2 room = Vec2(static_cast<float>(width), static_cast<float>(height)) * (1 - 2 * view.margin) *
                      static_cast<float>(s);
    // The tighter direction decides, so proportions hold. A 100 x 100 picture with margin 0.1 and
    // s = 2 has 160 samples of room; a subject 2 wide and 1 high gets min(80, 160) = 80.
    const float scale = std::min(room.x / (hi.x - lo.x), room.y / (hi.y - lo.y));
    const Vec2 centre = (lo + hi) * 0.5f;
    const Vec2 middle =
        Vec2(static_cast<float>(width), static_cast<float>(height)) * 0.5f * static_cast<float>(s);
    // Flips y, since view space points up and image rows run down. Depth stays unscaled because it
    // is only compared.
    const auto toSamples = [&](const Vec3& p) {
        return Vec3(middle.x + (p.x - centre.x) * scale, middle.y - (p.y - centre.y) * scale, p.z);
    };
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
        const Surface& surface = surfaces[k];
        for (std::size_t t = 0; t + 2 < surface.indices.size(); t += 3) {
            const ViewVertex& a = surface.vertices[surface.indices[t]];
            const ViewVertex& b = surface.vertices[surface.indices[t + 1]];
            const ViewVertex& c = surface.vertices[surface.indices[t + 2]];
            // Faces turned away are hidden by the front ones: the model's surfaces are closed.
            if (glm::cross(b.position - a.position, c.position - a.position).z >= 0) continue;
            samples.Triangle(toSamples(a.position), toSamples(b.position), toSamples(c.position), a, b, c,
                             static_cast<std::int32_t>(k));
        }
    }
    // Used directly with view-space normals, so the light stays fixed relative to the viewer when
    // the view angles change.
    const Vec3 light = glm::normalize(view.toLight);
    const Vec3 half = glm::normalize(light + Vec3(0, 0, -1)); // between the light and the viewer
    PixelImage image = samples.Resolve(s, [&](std::int32_t k, const Vec3& normal) {
        const Surface& surface = surfaces[static_cast<std::size_t>(k)];
        if (surface.unlit) return Vec3(surface.color);
        const float length = glm::length(normal);
        // Corner normals can cancel out when interpolated; such a sample is shaded as if facing
        // the viewer.
        const Vec3 n = length > 0 ? normal / length : Vec3(0, 0, -1);
        const float lit = view.ambient + view.diffuse * std::max(0.0f, glm::dot(n, light));
        const float facing = std::max(0.0f, glm::dot(n, half));
        const float f2 = facing * facing, f4 = f2 * f2, f8 = f4 * f4; // facing^24, without pow
        const float shine = view.highlight * f8 * f8 * f8;
        return glm::min(Vec3(surface.color) * lit + shine, Vec3(1.0f));
    });
    // Runs on the finished picture, so the width is in output pixels whatever the supersampling.
    // The rim cannot pass the image border, so the margin has to leave room for it.
    if (view.outlinePixels > 0) Outline(image, view.outlinePixels, view.outlineColor);
    return image;
}

} // namespace heft
