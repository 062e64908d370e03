#include "engine/render/SafeAreaExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace heft {

namespace {

constexpr float kTiny = 1e-6f;
constexpr int kRefinements = 2; // passes: the second takes up what one axis's slide did to the other

// The slides t that satisfy every constraint t * q <= p, and the one closest to 0.
struct Span {
    float lo = -std::numeric_limits<float>::infinity();
    float hi = std::numeric_limits<float>::infinity();

    void Add(float p, float q) {
        if (q > kTiny) hi = std::min(hi, p / q);
        if (q < -kTiny) lo = std::max(lo, p / q);
    }
    // No slide when none is needed; the nearest end when one is; the middle when the
    // constraints cannot all hold (the box is larger than the area).
    float Pick() const { return lo <= hi ? std::clamp(0.0f, lo, hi) : (lo + hi) * 0.5f; }
};

// The camera's axes and the tangents of its half-angles.
struct View {
    Vec3 right, up, forward;
    float tanAcross, tanUp;
};

// The slide along `u` (world) that keeps every corner's projection on the camera's `axis`
// (its right or up) within [a, b] of the normalised device range -1..1.
float Slide(const Vec3 (&corners)[8], const Vec3& position, const View& view, const Vec3& u, const Vec3& axis,
            float tanHalf, float a, float b) {
    const float ua = glm::dot(u, axis), uz = glm::dot(u, view.forward);
    Span span;
    for (const Vec3& corner : corners) {
        const Vec3 c = corner - position;
        const float ca = glm::dot(c, axis), cz = glm::dot(c, view.forward);
        // a * tan * z' <= x'  and  x' <= b * tan * z', with x' = x - t ux and z' = z - t uz.
        span.Add(ca - a * tanHalf * cz, ua - a * tanHalf * uz);
        span.Add(b * tanHalf * cz - ca, b * tanHalf * uz - ua);
    }
    return span.Pick();
}

} // namespace

void SafeAreaExtension::Keep(const Vec3& boxMin, const Vec3& boxMax) {
    boxMin_ = glm::min(boxMin, boxMax);
    boxMax_ = glm::max(boxMin, boxMax);
    keeping_ = true;
}

Vec3 SafeAreaExtension::Frame(const Vec3& position, const Quat& rotation, float fieldOfView,
                              float aspect) const {
    if (!keeping_) return position;
    const float tanUp = std::tan(fieldOfView * 0.5f * Math::kDeg2Rad);
    const View view{rotation * Vec3(1, 0, 0), rotation * Vec3(0, 1, 0), rotation * Vec3(0, 0, 1),
                    tanUp * aspect, tanUp};
    // The two directions of the slide, both on the ground: across (the camera's right) and
    // along (its forward, flattened), which for a camera without roll are at right angles.
    Vec3 across(view.right.x, 0.0f, view.right.z);
    if (glm::length(across) < kTiny) return position;
    across = glm::normalize(across);
    const Vec3 along = glm::cross(across, Vec3(0, 1, 0));
    // Looking at or above the horizon, the view along the ground has no far edge to slide.
    if (glm::dot(view.up, along) <= tanUp * std::abs(glm::dot(view.forward, along))) return position;

    Vec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] =
            Vec3(i & 1 ? boxMax_.x : boxMin_.x, i & 2 ? boxMax_.y : boxMin_.y, i & 4 ? boxMax_.z : boxMin_.z);
    const Vec2 lo = areaMin * 2.0f - 1.0f, hi = areaMax * 2.0f - 1.0f; // device range
    Vec3 framed = position;
    for (int pass = 0; pass < kRefinements; ++pass) {
        for (const Vec3& corner : corners)
            if (glm::dot(corner - framed, view.forward) <= kTiny) return position; // behind the camera
        framed += across * Slide(corners, framed, view, across, view.right, view.tanAcross, lo.x, hi.x);
        framed += along * Slide(corners, framed, view, along, view.up, view.tanUp, lo.y, hi.y);
    }
    return framed;
}

} // namespace heft
