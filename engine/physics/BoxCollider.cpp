/*
 * Turns full edge lengths into world half extents, kept non-negative under mirrored scales.
 */
#include "engine/physics/BoxCollider.h"

namespace heft {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : Collider(center), size_(glm::abs(size)) {}

void BoxCollider::SetSize(const Vec3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

ShapeSize BoxCollider::SizeFor(const Vec3& lossyScale) const {
    ShapeSize s;
    s.kind = ShapeKind::Box;
    // Edge 2 at scale -3 gives 3; zero becomes 0.0001.
    s.halfExtents = glm::max(0.5f * size_ * glm::abs(lossyScale), Vec3(1e-4f));
    return s;
}

} // namespace heft
