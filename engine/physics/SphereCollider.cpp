/*
 * Stores a non-negative radius and scales it by the largest axis when a shape is needed.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace heft {

SphereCollider::SphereCollider(float radius, const Vec3& center)
    : Collider(center), radius_(std::abs(radius)) {}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

ShapeSize SphereCollider::SizeFor(const Vec3& lossyScale) const {
    const Vec3 s = glm::abs(lossyScale);
    ShapeSize size;
    size.kind = ShapeKind::Sphere;
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero scale from making an empty
    // ball.
    size.radius = std::max(radius_ * std::max({s.x, s.y, s.z}), 1e-4f);
    return size;
}

} // namespace heft
