#pragma once
// A box collider: `size` is the full edge length along each local axis, before the object's scale.

#include "engine/physics/Collider.h"

namespace heft {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0.0f));

    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);

    ShapeSize SizeFor(const Vec3& lossyScale) const override;

private:
    Vec3 size_{1.0f};
};

} // namespace heft
