#pragma once
// Internal to engine/physics (never included by game code): the Bullet objects behind
// PhysicsSystem, the broadphase pair filter that applies layers, and conversions between GLM and
// Bullet types.
//
// Pair filter: a pair is made only when the layer matrix lets the two layers collide, at least
// one side is a dynamic body (static and kinematic objects never need contacts with each other,
// which keeps large static maps free of pairs), the colliders are on different objects, and they
// do not share a non-zero ignore group.

#include "engine/core/Math.h"
#include "engine/physics/MovingObjectsWorld.h"
#include "engine/physics/WorldShape.h"

#include <btBulletDynamicsCommon.h>

namespace heft {

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vec3 ToGlm(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat ToGlm(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

class LayerPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

class BulletWorld {
public:
    BulletWorld(const Vec3& gravity, int solverIterations);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // A new Bullet shape for a primitive (owned by the caller).
    static btCollisionShape* MakeShape(const ShapeSize& size);

    // Bullet adds leaves to its broadphase trees one at a time, and a map built in a sweep (row
    // after row) gives deep, lopsided trees whose queries cost as much as the map is large. When a
    // tree has grown by half since it was last balanced, it is rebuilt top-down, once (at load,
    // not in steady play; it allocates while it rebuilds).
    void RebalanceTrees();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    MovingObjectsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerPairFilter filter;

private:
    static constexpr int kRebalanceMinimum = 256; // leaves; smaller trees stay as Bullet keeps them
    int balancedLeaves_[2] = {0, 0};              // per tree: leaves when it was last rebuilt
};

} // namespace heft
