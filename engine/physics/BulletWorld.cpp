#include "engine/physics/BulletWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace heft {

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
        return false;
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb) return true;
    if (&ca->gameObject() == &cb->gameObject()) return false;
    return ca->ignoreGroup == 0 || ca->ignoreGroup != cb->ignoreGroup;
}

BulletWorld::BulletWorld(const Vec3& gravity, int solverIterations) {
    world.setGravity(ToBt(gravity));
    world.getSolverInfo().m_numIterations = solverIterations;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static objects never move on their own; moved ones are updated one by one.
    world.setForceUpdateAllAabbs(false);
    // Bullet re-inserts 1% of the static tree's leaves every step to keep it in shape, which on a
    // big map costs more than the rest of the step; RebalanceTrees does that job when it is due.
    broadphase.m_fupdates = 0;
}

void BulletWorld::RebalanceTrees() {
    for (int i = 0; i < 2; ++i) {
        btDbvt& tree = broadphase.m_sets[i];
        if (tree.m_leaves < kRebalanceMinimum || 2 * tree.m_leaves < 3 * balancedLeaves_[i]) continue;
        tree.optimizeTopDown();
        balancedLeaves_[i] = tree.m_leaves;
    }
}

btCollisionShape* BulletWorld::MakeShape(const ShapeSize& size) {
    switch (size.kind) {
    case ShapeKind::Box: {
        auto* box = new btBoxShape(ToBt(size.halfExtents));
        // Bullet rounds box edges by the margin; thin boxes need a thinner one to keep their size.
        const float thinnest = std::min({size.halfExtents.x, size.halfExtents.y, size.halfExtents.z});
        box->setMargin(std::min(0.04f, 0.25f * thinnest));
        return box;
    }
    case ShapeKind::Sphere:
        return new btSphereShape(size.radius);
    case ShapeKind::Capsule:
        if (size.axis == 0) return new btCapsuleShapeX(size.radius, 2 * size.halfSegment);
        if (size.axis == 2) return new btCapsuleShapeZ(size.radius, 2 * size.halfSegment);
        return new btCapsuleShape(size.radius, 2 * size.halfSegment);
    }
    return new btSphereShape(size.radius);
}

} // namespace heft
