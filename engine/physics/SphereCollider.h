#pragma once
// A sphere collider. A non-uniform scale makes it the sphere around the largest scaled axis.

#include "engine/physics/Collider.h"

namespace heft {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& center = Vec3(0.0f));

    float radius() const { return radius_; }
    void SetRadius(float radius);

    ShapeSize SizeFor(const Vec3& lossyScale) const override;

private:
    float radius_ = 0.5f;
};

} // namespace heft
