/*
 * Holds a capsule's measures as non-negative numbers and converts them to a world radius and half
 * segment. Setters end in ShapeChanged, so a collider in the world is rebuilt; Size is static and
 * reads no members.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace heft {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vec3& center)
    : Collider(center), radius_(std::abs(radius)), height_(std::abs(height)),
      direction_(std::clamp(direction, 0, 2)) {}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; keeping {}", name(), axis,
                   direction_);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

ShapeSize CapsuleCollider::SizeFor(const Vec3& lossyScale) const {
    return Size(radius_, height_, direction_, lossyScale);
}

ShapeSize CapsuleCollider::Size(float radius, float height, int axis, const Vec3& lossyScale) {
    const Vec3 s = glm::abs(lossyScale);
    // The modulo picks the two other axes: for 2, they are 0 and 1.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ShapeSize size;
    size.kind = ShapeKind::Capsule;
    size.axis = axis;
    size.radius = std::max(radius * across, 1e-4f);
    // Radius 0.5, height 2, axis 1, scale (1, 2, 3): radius 1.5, half segment 2 - 1.5 = 0.5. A
    // height shorter than the caps gives 0.
    size.halfSegment = std::max(0.5f * height * s[axis] - size.radius, 0.0f);
    return size;
}

} // namespace heft
