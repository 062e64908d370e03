#pragma once
// Internal to engine/physics: finds the collider pairs that started touching during a fixed step
// by comparing the touching pairs of Bullet's contact manifolds with those of the step before.
// Pairs are keyed by the two colliders' serials, so reports come out in a stable order and a
// collider that left the world can never be mistaken for a new one.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

class btDispatcher;

namespace heft {

class Collider;

struct ContactRecord {
    std::uint64_t key; // lower serial << 32 | higher serial
    int order;         // when it was found in the fixed step: earlier first
    Collider* a;       // the collider with the lower serial
    Collider* b;
    Vec3 point;         // world
    Vec3 normalTowardA; // unit, from b towards a
    Vec3 velocityOfA;   // body velocities when the contact was found (zero for static sides)
    Vec3 velocityOfB;
};

class ContactTracker {
public:
    ContactTracker();

    // After each simulation step: records the pairs that touch now.
    void Collect(btDispatcher& dispatcher);
    // At the end of the fixed step: the pairs that touch now and did not at the end of the last
    // one, in key order. The span lives until the next Finish.
    const std::vector<ContactRecord>& Finish();

private:
    static Vec3 VelocityOf(const Collider& collider);

    std::vector<ContactRecord> touching_;
    std::vector<std::uint64_t> previous_; // sorted keys
    std::vector<std::uint64_t> scratch_;
    std::vector<ContactRecord> entered_;
};

} // namespace heft
