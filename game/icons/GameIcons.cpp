#include "game/icons/GameIcons.h"

#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <initializer_list>

namespace {

using heft::Color;
using heft::Vec2;
using heft::Vec3;
namespace Math = heft::Math;

constexpr int kIconPixels = 128; // each icon's height in the atlas

// --- Signed distances, in icon units (the icon's half height is 1), negative inside ---

float Circle(const Vec2& p, float r) {
    return glm::length(p) - r;
}

float Box(const Vec2& p, const Vec2& half, float corner = 0) {
    const Vec2 q = glm::abs(p) - half + Vec2(corner);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float Segment(const Vec2& p, const Vec2& a, const Vec2& b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// A convex polygon with corners in counter-clockwise order: the largest distance past its
// edges (exact inside and along the edges, a little short beyond the corners).
float Convex(const Vec2& p, std::initializer_list<Vec2> corners) {
    float d = -1e9f;
    const Vec2* c = corners.begin();
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = c[i], b = c[(i + 1) % n];
        const Vec2 edge = glm::normalize(b - a);
        const Vec2 outward(edge.y, -edge.x);
        d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
}

// A ring of radius r and half thickness t, open where the angle from straight up is within
// `gap` degrees either side (0: closed).
float Arc(const Vec2& p, float r, float t, float gapDegrees, float startDegrees = 90) {
    const float ring = std::abs(glm::length(p) - r) - t;
    if (gapDegrees <= 0) return ring;
    const float a = std::atan2(p.y, p.x) - startDegrees * Math::kDeg2Rad;
    const float off = std::abs(std::remainder(a, 2 * Math::kPi));
    const float gap = gapDegrees * Math::kDeg2Rad;
    // Inside the gap the distance is to the ring's cut ends.
    if (off < gap) {
        const float side = a > 0 ? 1.0f : -1.0f;
        const float ca = (startDegrees * Math::kDeg2Rad) + side * gap;
        const Vec2 end = Vec2(std::cos(ca), std::sin(ca)) * r;
        return glm::length(p - end) - t;
    }
    return ring;
}

// --- Painting ---

// A pixel's coverage of a shape from its distance, smooth over one pixel.
float Cover(float distance, float pixelsPerUnit) {
    return std::clamp(0.5f - distance * pixelsPerUnit, 0.0f, 1.0f);
}

// `src` over `dst`, straight alpha.
Color Over(const Color& dst, const Color& src) {
    const float a = src.w + dst.w * (1 - src.w);
    if (a <= 0) return Color(0.0f);
    const Vec3 rgb = (Vec3(src) * src.w + Vec3(dst) * dst.w * (1 - src.w)) / a;
    return Color(rgb, a);
}

// One painted layer: what lies under `distance` in `color`.
struct Painter {
    float pixelsPerUnit;
    Color out{0.0f};
    void Fill(float distance, const Color& color) {
        Color c = color;
        c.w *= Cover(distance, pixelsPerUnit);
        if (c.w > 0) out = Over(out, c);
    }
};

using IconFunction = std::function<void(const Vec2& p, Painter& paint)>;

// Adds an icon `aspect` icon-heights wide; p runs from -aspect to aspect across, -1 to 1 up.
void Add(heft::UiAtlas& atlas, const char* name, float aspect, const IconFunction& icon) {
    const int h = kIconPixels, w = static_cast<int>(std::lround(kIconPixels * aspect));
    atlas.AddSprite(name, w, h, [&](int x, int y, int, int) {
        const float unit = h * 0.5f;
        const Vec2 p((static_cast<float>(x) + 0.5f - w * 0.5f) / unit,
                     (h * 0.5f - static_cast<float>(y) - 0.5f) / unit);
        Painter paint{unit};
        icon(p, paint);
        return paint.out;
    });
}

Vec2 Rotate(const Vec2& p, float degrees) {
    const float a = degrees * Math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

void Coin(const Vec2& p, Painter& paint) {
    paint.Fill(Circle(p, 0.97f), Math::Hex(0x8A5200)); // dark edge, for any background
    paint.Fill(Circle(p, 0.89f), Math::Hex(0xE89A12)); // the rim
    // The face, lighter at the top.
    paint.Fill(Circle(p, 0.74f), glm::mix(Math::Hex(0xF6B21E), Math::Hex(0xFFDE5C), p.y * 0.5f + 0.5f));
    paint.Fill(std::abs(Circle(p, 0.62f)) - 0.035f, Math::Hex(0xE0960F)); // the stamped ring
    // A five-pointed star in the middle.
    const float angle = std::atan2(p.x, p.y);
    const float spikes = 0.5f + 0.5f * std::cos(5.0f * angle);
    paint.Fill(glm::length(p) - (0.22f + 0.22f * spikes * spikes), Math::Hex(0xFFF0A0));
    paint.Fill(Circle(p - Vec2(-0.38f, 0.42f), 0.13f), Color(1, 1, 1, 0.55f)); // a glint
}

void Gem(const Vec2& p, Painter& paint) {
    const Vec2 tl(-0.55f, 0.62f), tr(0.55f, 0.62f), l(-0.95f, 0.2f), r(0.95f, 0.2f), bottom(0.0f, -0.92f);
    paint.Fill(Convex(p, {l, bottom, r, tr, tl}) - 0.06f, Math::Hex(0x3D0A70)); // outline
    paint.Fill(Convex(p, {l, bottom, r, tr, tl}), Math::Hex(0x9B3BF0));         // the body
    paint.Fill(Convex(p, {l, Vec2(-0.3f, 0.2f), tl}), Math::Hex(0xC57CFF));     // crown facets
    paint.Fill(Convex(p, {Vec2(-0.3f, 0.2f), Vec2(0.3f, 0.2f), tr, tl}), Math::Hex(0xE6B8FF));
    paint.Fill(Convex(p, {Vec2(0.3f, 0.2f), r, tr}), Math::Hex(0xB565FF));
    paint.Fill(Convex(p, {Vec2(-0.3f, 0.2f), bottom, Vec2(0.3f, 0.2f)}), Math::Hex(0xB565FF)); // pavilion
    paint.Fill(Convex(p, {Vec2(0.3f, 0.2f), bottom, r}), Math::Hex(0x7A1FD1));
    paint.Fill(Circle(p - Vec2(-0.2f, 0.42f), 0.09f), Color(1, 1, 1, 0.8f)); // a glint
}

void Dumbbell(const Vec2& p, Painter& paint) {
    const Color ink = Math::Hex(0x1E2235), plate = Math::Hex(0x3C425E), shine = Math::Hex(0x5E6788);
    const Vec2 q(std::abs(p.x), p.y); // the two ends mirror each other
    paint.Fill(Box(p, Vec2(1.5f, 0.13f), 0.1f) - 0.06f, ink);
    paint.Fill(Box(p, Vec2(1.5f, 0.13f), 0.1f), Math::Hex(0xD3D8E2)); // the bar
    for (const auto& [x, half] :
         {std::pair{0.82f, Vec2(0.17f, 0.88f)}, std::pair{1.22f, Vec2(0.15f, 0.62f)}}) {
        paint.Fill(Box(q - Vec2(x, 0), half, 0.08f) - 0.06f, ink);
        paint.Fill(Box(q - Vec2(x, 0), half, 0.08f), plate);
        paint.Fill(Box(q - Vec2(x - 0.05f, half.y * 0.45f), Vec2(0.05f, half.y * 0.4f), 0.04f), shine);
    }
}

void Gear(const Vec2& p, Painter& paint) {
    float d = Circle(p, 0.62f);
    for (int i = 0; i < 8; ++i)
        d = std::min(d,
                     Box(Rotate(p, 45.0f * static_cast<float>(i)) - Vec2(0, 0.7f), Vec2(0.17f, 0.2f), 0.05f));
    paint.Fill(std::max(d, -Circle(p, 0.27f)), Color(1.0f));
}

void Speaker(const Vec2& p, Painter& paint) {
    const float body = Box(p - Vec2(-0.55f, 0), Vec2(0.2f, 0.26f), 0.05f);
    const float cone =
        Convex(p, {Vec2(-0.45f, -0.26f), Vec2(0.05f, -0.68f), Vec2(0.05f, 0.68f), Vec2(-0.45f, 0.26f)});
    paint.Fill(std::min(body, cone), Color(1.0f));
    // Two sound waves to the right, each a ring cut to ±40°.
    for (const float r : {0.42f, 0.72f}) {
        const float wave = std::max(std::abs(Circle(p - Vec2(0.05f, 0), r)) - 0.07f,
                                    std::abs(std::atan2(p.y, p.x - 0.05f)) * r - 0.5f * r);
        paint.Fill(std::max(wave, 0.12f - p.x), Color(1.0f));
    }
}

void Note(const Vec2& p, Painter& paint) {
    // Two heads, two stems and the beam that joins them.
    const auto head = [&](const Vec2& c) { return Circle(Rotate(p - c, 20) * Vec2(1.0f, 1.45f), 0.27f); };
    float d = std::min(head(Vec2(-0.42f, -0.55f)), head(Vec2(0.5f, -0.4f)));
    d = std::min(d, Box(p - Vec2(-0.2f, 0.05f), Vec2(0.07f, 0.6f)));
    d = std::min(d, Box(p - Vec2(0.72f, 0.2f), Vec2(0.07f, 0.6f)));
    d = std::min(
        d, Convex(p, {Vec2(-0.27f, 0.45f), Vec2(0.79f, 0.62f), Vec2(0.79f, 0.88f), Vec2(-0.27f, 0.71f)}));
    paint.Fill(d, Color(1.0f));
}

void Cross(const Vec2& p, Painter& paint) {
    paint.Fill(std::min(Segment(p, Vec2(-0.55f), Vec2(0.55f), 0.17f),
                        Segment(p, Vec2(-0.55f, 0.55f), Vec2(0.55f, -0.55f), 0.17f)),
               Color(1.0f));
}

void Power(const Vec2& p, Painter& paint) {
    const float ring = Arc(p, 0.6f, 0.12f, 35.0f);
    const float bar = Segment(p, Vec2(0, 0.05f), Vec2(0, 0.82f), 0.12f);
    paint.Fill(std::min(ring, bar), Color(1.0f));
}

void Clock(const Vec2& p, Painter& paint) {
    const float rim = std::abs(Circle(p, 0.78f)) - 0.12f;
    const float hands = std::min(Segment(p, Vec2(0.0f), Vec2(0, 0.5f), 0.1f),
                                 Segment(p, Vec2(0.0f), Vec2(0.36f, -0.2f), 0.1f));
    // The winding knob on top.
    const float knob = Box(p - Vec2(0, 0.98f), Vec2(0.16f, 0.08f), 0.04f);
    paint.Fill(std::min({rim, hands, knob}), Color(1.0f));
}

// Four arrows out of the corners of a square: growing.
void Grow(const Vec2& p, Painter& paint) {
    const Vec2 q = glm::abs(p); // the four corners mirror each other
    const float shaft = Segment(q, Vec2(0.16f), Vec2(0.62f), 0.11f);
    const float head = Convex(q, {Vec2(0.92f, 0.38f), Vec2(0.92f, 0.92f), Vec2(0.38f, 0.92f)});
    const float centre = Box(p, Vec2(0.2f), 0.05f);
    paint.Fill(std::min({shaft, head, centre}), Color(1.0f));
}

void Magnet(const Vec2& p, Painter& paint) {
    // A horseshoe opening upwards: the lower half of a ring and two straight legs, with the
    // poles' tips cut off by a gap so they read as the magnet's ends.
    const Vec2 c(0, -0.05f);
    const float bend = std::max(std::abs(Circle(p - c, 0.52f)) - 0.24f, p.y - c.y);
    const float legs = Box(Vec2(std::abs(p.x) - 0.52f, p.y - 0.38f), Vec2(0.24f, 0.43f));
    const float body = std::min(bend, legs);
    const float poleGap = std::abs(p.y - 0.5f) - 0.05f;
    paint.Fill(std::max(body, -poleGap), Color(1.0f));
}

// Two chevrons pointing right: going faster.
void Speed(const Vec2& p, Painter& paint) {
    float d = 1e9f;
    for (const float x : {-0.38f, 0.3f})
        d = std::min(d, std::min(Segment(p, Vec2(x - 0.3f, 0.62f), Vec2(x + 0.28f, 0), 0.15f),
                                 Segment(p, Vec2(x - 0.3f, -0.62f), Vec2(x + 0.28f, 0), 0.15f)));
    paint.Fill(d, Color(1.0f));
}

void Zoom(const Vec2& p, Painter& paint) {
    const Vec2 c(-0.15f, 0.15f);
    const float lens = std::abs(Circle(p - c, 0.5f)) - 0.12f;
    const float handle = Segment(p, c + Vec2(0.42f, -0.42f), Vec2(0.78f, -0.78f), 0.15f);
    paint.Fill(std::min(lens, handle), Color(1.0f));
}

// A ring open at the top right with an arrowhead on its end: again.
void Replay(const Vec2& p, Painter& paint) {
    const float ring = Arc(p, 0.58f, 0.13f, 40.0f, 60.0f);
    const Vec2 end = Vec2(std::cos(100 * Math::kDeg2Rad), std::sin(100 * Math::kDeg2Rad)) * 0.58f;
    const float head = Convex(p - end, {Vec2(0.05f, -0.34f), Vec2(0.36f, 0.02f), Vec2(0.05f, 0.36f)});
    paint.Fill(std::min(ring, head), Color(1.0f));
}

void Play(const Vec2& p, Painter& paint) {
    paint.Fill(Convex(p, {Vec2(-0.5f, -0.72f), Vec2(0.78f, 0.0f), Vec2(-0.5f, 0.72f)}) - 0.06f, Color(1.0f));
}

// A hand pointing up with its index finger, white with a dark edge so it reads on any screen.
void Hand(const Vec2& p, Painter& paint) {
    const float finger = Segment(p, Vec2(-0.12f, 0.05f), Vec2(-0.12f, 0.78f), 0.16f);
    const float palm = Box(p - Vec2(0.1f, -0.38f), Vec2(0.42f, 0.4f), 0.2f);
    float knuckles = 1e9f;
    for (const float x : {0.2f, 0.44f})
        knuckles = std::min(knuckles, Segment(p, Vec2(x, -0.1f), Vec2(x, 0.12f), 0.14f));
    const float thumb = Segment(p, Vec2(-0.3f, -0.3f), Vec2(-0.58f, -0.02f), 0.14f);
    const float hand = std::min({finger, palm, knuckles, thumb});
    paint.Fill(hand - 0.08f, Math::Hex(0x1E2235));
    paint.Fill(hand, Color(1.0f));
    paint.Fill(Box(p - Vec2(-0.12f, 0.62f), Vec2(0.07f, 0.05f), 0.03f), Math::Hex(0xFFC9B0)); // the nail
}

} // namespace

void GameIcons::AddTo(heft::UiAtlas& atlas) {
    Add(atlas, "coin", 1, Coin);
    Add(atlas, "gem", 1, Gem);
    Add(atlas, "dumbbell", 2, Dumbbell);
    Add(atlas, "gear", 1, Gear);
    Add(atlas, "speaker", 1, Speaker);
    Add(atlas, "note", 1, Note);
    Add(atlas, "cross", 1, Cross);
    Add(atlas, "power", 1, Power);
    Add(atlas, "clock", 1, Clock);
    Add(atlas, "grow", 1, Grow);
    Add(atlas, "magnet", 1, Magnet);
    Add(atlas, "speed", 1, Speed);
    Add(atlas, "zoom", 1, Zoom);
    Add(atlas, "replay", 1, Replay);
    Add(atlas, "play", 1, Play);
    Add(atlas, "hand", 1, Hand);
}
