#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace heft {

namespace {
// Bullet keeps points a little apart in its manifolds; nearer than this is touching.
constexpr float kTouchDistance = 0.01f;

} // namespace

// The velocity a body had going into the step, so an impact shows how fast it came in.
Vec3 ContactTracker::VelocityOf(const Collider& collider) {
    const Rigidbody* rb = collider.attachedRigidbody();
    if (!rb) return Vec3(0.0f);
    return rb->isKinematic() ? ToGlm(rb->Body()->getLinearVelocity()) : rb->velocityBeforeStep_;
}

ContactTracker::ContactTracker() {
    touching_.reserve(256);
    previous_.reserve(256);
    scratch_.reserve(256);
    entered_.reserve(64);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // Manifold points hold the distances from before the step's motion; measure them again
        // with the bodies where they are now, so a body that just landed counts as touching.
        const btTransform& poseA = m->getBody0()->getWorldTransform();
        const btTransform& poseB = m->getBody1()->getWorldTransform();
        float nearest = kTouchDistance;
        int deepest = -1;
        btVector3 onA, onB;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            const btVector3 a = poseA(pt.m_localPointA);
            const btVector3 b = poseB(pt.m_localPointB);
            const float distance = (a - b).dot(pt.m_normalWorldOnB);
            if (distance <= nearest) {
                nearest = distance;
                deepest = p;
                onA = a;
                onB = b;
            }
        }
        if (deepest < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        auto* c0 = static_cast<Collider*>(m->getBody0()->getUserPointer());
        auto* c1 = static_cast<Collider*>(m->getBody1()->getUserPointer());
        if (!c0 || !c1) continue;
        // Bullet's normal points from body 1 towards body 0.
        Vec3 normal = ToGlm(pt.m_normalWorldOnB);
        Vec3 v0 = VelocityOf(*c0);
        Vec3 v1 = VelocityOf(*c1);
        if (c1->serial() < c0->serial()) {
            std::swap(c0, c1);
            std::swap(v0, v1);
            normal = -normal;
        }
        const Vec3 point = 0.5f * (ToGlm(onA) + ToGlm(onB));
        const std::uint64_t key = (std::uint64_t{c0->serial()} << 32) | c1->serial();
        touching_.push_back(
            ContactRecord{key, static_cast<int>(touching_.size()), c0, c1, point, normal, v0, v1});
    }
}

const std::vector<ContactRecord>& ContactTracker::Finish() {
    // Earlier simulation steps first: a pair that touched twice keeps its first contact. (A plain
    // sort on both fields: std::stable_sort would take a buffer from the heap.)
    std::sort(touching_.begin(), touching_.end(), [](const ContactRecord& x, const ContactRecord& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    entered_.clear();
    scratch_.clear();
    for (const ContactRecord& r : touching_) {
        if (!scratch_.empty() && scratch_.back() == r.key) continue;
        scratch_.push_back(r.key);
        if (!std::binary_search(previous_.begin(), previous_.end(), r.key)) entered_.push_back(r);
    }
    previous_.swap(scratch_);
    touching_.clear();
    return entered_;
}

} // namespace heft
