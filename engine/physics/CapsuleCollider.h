#pragma once
// A capsule collider along one local axis (`direction`: 0 x, 1 y, 2 z). `height` is the full
// length including both caps; the radius scales with the larger of the two other axes' scales.

#include "engine/physics/Collider.h"

namespace heft {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const Vec3& center = Vec3(0.0f));

    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);

    ShapeSize SizeFor(const Vec3& lossyScale) const override;

    // The capsule size for a radius, full height and axis under a world scale (also used by the
    // character controller).
    static ShapeSize Size(float radius, float height, int axis, const Vec3& lossyScale);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace heft
