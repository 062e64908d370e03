#pragma once
// Internal to engine/physics: sphere overlaps and ray casts. Candidates come from Bullet's
// broadphase tree (only the leaves whose boxes meet the query's box or ray); each candidate's
// primitive is then tested exactly (WorldShape). Buffers keep their capacity between calls.

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

#include <span>
#include <vector>

class btBroadphaseInterface;

namespace heft {

class Collider;
struct RaycastHit;

class SceneQuery {
public:
    explicit SceneQuery(btBroadphaseInterface& broadphase);

    std::span<Collider* const> OverlapSphere(const Vec3& centre, float radius, LayerMask mask);
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 RaycastHit* hit);

private:
    btBroadphaseInterface& broadphase_;
    std::vector<Collider*> overlaps_;
};

} // namespace heft
