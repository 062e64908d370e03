#include "engine/render/FollowBoundsExtension.h"

#include <algorithm>
#include <cmath>

namespace heft {

namespace {
// The shift that brings [lo, hi] inside [bmin, bmax], or centres it there when it is wider.
float Shift(float lo, float hi, float bmin, float bmax) {
    if (hi - lo >= bmax - bmin) return (bmin + bmax) * 0.5f - (lo + hi) * 0.5f;
    if (lo < bmin) return bmin - lo;
    if (hi > bmax) return bmax - hi;
    return 0.0f;
}
} // namespace

Vec3 FollowBoundsExtension::Confine(const Vec3& position, const Quat& rotation, float fieldOfView,
                                    float aspect) const {
    const float up = std::tan(fieldOfView * 0.5f * Math::kDeg2Rad);
    const float across = up * aspect;
    Vec2 lo(1e30f), hi(-1e30f);
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            const Vec3 ray = rotation * Vec3(sx * across, sy * up, 1.0f);  // +z forward
            if (ray.y >= -1e-6f || position.y <= groundY) return position; // sees the sky
            const float t = (groundY - position.y) / ray.y;
            const Vec2 hit(position.x + ray.x * t, position.z + ray.z * t);
            lo = glm::min(lo, hit);
            hi = glm::max(hi, hit);
        }
    return position + Vec3(Shift(lo.x, hi.x, min.x, max.x), 0.0f, Shift(lo.y, hi.y, min.y, max.y));
}

} // namespace heft
