/*
 * Answers sphere and ray queries in two passes: Bullet's tree calls process() for the boxes the
 * query may meet, and the callback then filters by layer and tests the exact shape. Both queries
 * read boxes and shapes as they stand, so moved colliders must be synced beforehand. Creation
 * serials settle order and ties, because the order in which the tree visits its leaves carries no
 * meaning.
 */
#include "engine/physics/SceneQuery.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

#include <algorithm>
#include <cmath>

namespace heft {

namespace {

Collider* ColliderOf(const btBroadphaseProxy* proxy, LayerMask mask) {
    // The proxy's filter group holds the collider's layer bit, so unwanted layers are rejected
    // before the collision object is touched.
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return nullptr;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<Collider*>(object->getUserPointer());
}

class SphereCandidates : public btBroadphaseAabbCallback {
public:
    SphereCandidates(const Vec3& centre, float radius, LayerMask mask, std::vector<Collider*>& out)
        : centre_(centre), radius_(radius), mask_(mask), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        // The proxy holds the box around the collider: a ball that misses the box misses the
        // collider, found without reaching for the collider itself (a cache miss on a big map).
        const Vec3 lo = ToGlm(proxy->m_aabbMin);
        const Vec3 hi = ToGlm(proxy->m_aabbMax);
        // Distance from the centre to the box on each axis, zero where the centre lies between the
        // faces. For a box from 0 to 2 and a centre at 5 on one axis it is max(-5, 3, 0) = 3, so a
        // ball of radius 2 is rejected as 9 > 4.
        const Vec3 gap = glm::max(glm::max(lo - centre_, centre_ - hi), Vec3(0.0f));
        if (glm::dot(gap, gap) > radius_ * radius_) return true;
        Collider* c = ColliderOf(proxy, mask_);
        if (c && c->worldShape().OverlapsSphere(centre_, radius_)) out_.push_back(c);
        return true;
    }

private:
    Vec3 centre_;
    float radius_;
    LayerMask mask_;
    std::vector<Collider*>& out_;
};

class RayCandidates : public btBroadphaseRayCallback {
public:
    RayCandidates(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask)
        : origin_(origin), direction_(direction), best_(maxDistance), mask_(mask) {
        for (int i = 0; i < 3; ++i) {
            // Bullet's ray walk reads these inverses and signs; a zero component gets a huge value
            // in place of a division by zero.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = maxDistance;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        Collider* c = ColliderOf(proxy, mask_);
        if (!c) return true;
        Vec3 normal;
        // With best_ as the limit, a hit farther than the current one comes back as -1, so the
        // serial test below decides only exact ties.
        const float t = c->worldShape().Raycast(origin_, direction_, best_, normal);
        if (t < 0) return true;
        // Equal distances go to the older collider, whatever order the tree gives.
        if (!hit_ || t < best_ || c->serial() < hit_->serial()) {
            hit_ = c;
            best_ = t;
            normal_ = normal;
        }
        return true;
    }

    Collider* hit_ = nullptr;
    Vec3 normal_{0.0f};
    float distance() const { return best_; }

private:
    Vec3 origin_;
    Vec3 direction_;
    float best_;
    LayerMask mask_;
};

} // namespace

SceneQuery::SceneQuery(btBroadphaseInterface& broadphase) : broadphase_(broadphase) {
    overlaps_.reserve(256);
}

std::span<Collider* const> SceneQuery::OverlapSphere(const Vec3& centre, float radius, LayerMask mask) {
    overlaps_.clear();
    // A negative radius would turn the box below inside out.
    radius = std::abs(radius);
    SphereCandidates candidates(centre, radius, mask, overlaps_);
    broadphase_.aabbTest(ToBt(centre - Vec3(radius)), ToBt(centre + Vec3(radius)), candidates);
    std::sort(overlaps_.begin(), overlaps_.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    return overlaps_;
}

bool SceneQuery::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                         RaycastHit* hit) {
    const float length = glm::length(direction);
    // A near-zero direction cannot be normalized; the negated test also refuses a NaN distance.
    if (length < 1e-9f || !(maxDistance > 0)) return false;
    // With unit length the ray parameter is a world distance: direction (0, 0, 2) becomes (0, 0,
    // 1).
    const Vec3 dir = direction / length;
    const float reach = std::min(maxDistance, kMaxRayDistance);
    RayCandidates candidates(origin, dir, reach, mask);
    broadphase_.rayTest(ToBt(origin), ToBt(origin + dir * reach), candidates);
    if (!candidates.hit_) return false;
    if (hit) {
        hit->collider = candidates.hit_;
        hit->gameObject = &candidates.hit_->gameObject();
        hit->rigidbody = candidates.hit_->attachedRigidbody();
        hit->distance = candidates.distance();
        hit->point = origin + dir * candidates.distance();
        hit->normal = candidates.normal_;
    }
    return true;
}

} // namespace heft
