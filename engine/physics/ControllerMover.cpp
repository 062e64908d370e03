/*
 * Works out where a character capsule ends up for a wanted motion by sweeping its Bullet shape.
 * Move first pushes the capsule out of overlaps, then runs Pass: lift, slide level, descend. Each
 * of these stages goes through Sweep, stops one skin short of a hit and records the collider for
 * the caller's reports. If a pass with a step does not end on walkable ground, it is run again
 * from the same start without one. The object's transform is not changed here; the new centre is
 * handed back to the caller.
 */
#include "engine/physics/ControllerMover.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

namespace heft {

namespace {

// Caps the loops of both Slide and Descend; motion left after the fourth contact is dropped.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-6f; // world units: motions shorter than this are none

// What the controller may run into: colliders on the mask's layers, not its own object's, not
// of its ignore group.
bool Blocks(const btBroadphaseProxy* proxy, const btCollisionObject* self, LayerMask mask) {
    // One-way test: the mask is matched against the other object's group, while that object's own
    // mask is not consulted.
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self) return false;
    const auto* other = static_cast<const Collider*>(object->getUserPointer());
    const auto* me = static_cast<const Collider*>(self->getUserPointer());
    if (!other || &other->gameObject() == &me->gameObject()) return false;
    return other->ignoreGroup == 0 || other->ignoreGroup != me->ignoreGroup;
}

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* self, LayerMask mask, const btVector3& direction)
        : self_(self), mask_(mask), direction_(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self_, mask_); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the motion leaves or runs along is not in the way.
        if (normal.dot(direction_) > -1e-4f) return m_closestHitFraction;
        auto* collider = static_cast<Collider*>(result.m_hitCollisionObject->getUserPointer());
        // Equal fractions go to the lower serial, so the result does not hang on the order in
        // which Bullet visits candidates.
        const bool closer =
            result.m_hitFraction < m_closestHitFraction ||
            (result.m_hitFraction == m_closestHitFraction && hit_ && collider->serial() < hit_->serial());
        if (closer || !hit_) {
            m_closestHitFraction = result.m_hitFraction;
            hit_ = collider;
            normal_ = normal;
            point_ = result.m_hitPointLocal;
        }
        return m_closestHitFraction;
    }

    Collider* hit_ = nullptr;
    btVector3 normal_{0, 0, 0};
    btVector3 point_{0, 0, 0};

private:
    const btCollisionObject* self_;
    LayerMask mask_;
    btVector3 direction_;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject* self, LayerMask mask) : self_(self), mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self_, mask_); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        const float depth = -cp.getDistance();
        // Keeps the single deepest overlap; a depth of 0.0001 or less counts as resting contact
        // and is not pushed.
        if (depth <= 1e-4f || depth <= depth_) return 0;
        // Bullet's normal points from the second object towards the first.
        const bool selfFirst = wrap0->getCollisionObject() == self_;
        const btCollisionObject* other =
            selfFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        depth_ = depth;
        // self may be either object of the pair, so the normal is flipped when needed to push self
        // out.
        push_ = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        point_ = selfFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        other_ = static_cast<Collider*>(other->getUserPointer());
        return 0;
    }

    float depth_ = 0;
    btVector3 push_{0, 0, 0};
    btVector3 point_{0, 0, 0};
    Collider* other_ = nullptr;

private:
    const btCollisionObject* self_;
    LayerMask mask_;
};

} // namespace

// The skin never drops below 0.0001. A limit of 45 degrees gives a least normal y of about 0.7070;
// the clamp to 89 keeps upright walls, normal y 0, unwalkable. The 0.0001 tolerance lets ground
// exactly at the limit pass.
ControllerMover::ControllerMover(CharacterController& controller, BulletWorld& world, LayerMask mask)
    : controller_(controller), world_(world), mask_(mask), skin_(std::max(controller.skinWidth, 1e-4f)),
      minWalkableNormalY_(std::cos(std::clamp(controller.slopeLimit, 0.0f, 89.0f) * Math::kDeg2Rad) - 1e-4f) {
}

bool ControllerMover::Walkable(const Vec3& normal) const {
    return normal.y >= minWalkableNormalY_;
}

ControllerMover::Hit ControllerMover::Sweep(const Vec3& from, const Vec3& motion) const {
    Hit hit;
    const float length = glm::length(motion);
    if (length < kTiny) return hit;
    const Vec3 direction = motion / length;
    // Look one skin further, so a surface already within the skin stops the motion too.
    const float reach = length + skin_;
    SweepCallback callback(controller_.btObject_, mask_, ToBt(direction));
    const auto* shape = static_cast<const btConvexShape*>(controller_.btShape_);
    const btQuaternion upright(0, 0, 0, 1);
    world_.world.convexSweepTest(shape, btTransform(upright, ToBt(from)),
                                 btTransform(upright, ToBt(from + direction * reach)), callback);
    if (!callback.hit_) return hit;
    hit.collider = callback.hit_;
    // Distance is measured along the extended reach: motion 1 and skin 0.02 give 1.02, so fraction
    // 0.5 means 0.51. It can exceed the motion's length, and callers take off the skin.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.normal = glm::normalize(ToGlm(callback.normal_));
    hit.point = ToGlm(callback.point_);
    return hit;
}

// The first touch of a collider wins, and a full list drops later ones; neither affects the
// movement.
void ControllerMover::Record(const Hit& hit, const Vec3& direction, float remaining) {
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[static_cast<std::size_t>(i)].collider == hit.collider) return;
    if (touchCount_ == kMaxTouches) return;
    touches_[static_cast<std::size_t>(touchCount_++)] =
        Touch{hit.collider, hit.point, hit.normal, direction, std::max(remaining, 0.0f)};
}

Vec3 ControllerMover::Depenetrate(Vec3 centre) {
    btCollisionObject* self = controller_.btObject_;
    // contactTest works from the object's own transform, so it is moved to each trial centre and
    // put back at the end.
    const btTransform saved = self->getWorldTransform();
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        self->setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), ToBt(centre)));
        PenetrationCallback callback(self, mask_);
        world_.world.contactTest(self, callback);
        if (!callback.other_) break;
        const Vec3 push = ToGlm(callback.push_);
        centre += push * callback.depth_;
        Hit touched{callback.other_, 0, push, ToGlm(callback.point_)};
        Record(touched, -push, 0);
    }
    self->setWorldTransform(saved);
    return centre;
}

Vec3 ControllerMover::Lift(Vec3 centre, float height, float& climbed, std::uint32_t& flags) {
    const Hit hit = Sweep(centre, Vec3(0, height, 0));
    climbed = hit.collider ? std::clamp(hit.distance - skin_, 0.0f, height) : height;
    if (hit.collider) {
        flags |= kCollidedAbove;
        Record(hit, Vec3(0, 1, 0), height - climbed);
    }
    centre.y += climbed;
    return centre;
}

ControllerMover::Advance ControllerMover::AdvanceToContact(Vec3& centre, const Vec3& motion) {
    const float length = glm::length(motion);
    Advance a;
    a.hit = Sweep(centre, motion);
    if (!a.hit.collider) {
        centre += motion;
        return a;
    }
    // A hit implies a length of at least kTiny, since Sweep reports none below it, so this cannot
    // divide by zero.
    a.direction = motion / length;
    const float travel = std::clamp(a.hit.distance - skin_, 0.0f, length);
    centre += a.direction * travel;
    Record(a.hit, a.direction, length - travel);
    a.left = a.direction * (length - travel);
    return a;
}

Vec3 ControllerMover::Slide(Vec3 centre, const Vec3& motion, std::uint32_t& flags) {
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) >= kTiny; ++i) {
        const Advance a = AdvanceToContact(centre, remaining);
        if (!a.hit.collider) break;
        Vec3 n = a.hit.normal;
        if (!Walkable(n)) {
            // A wall: slide along it level, never up it.
            flags |= kCollidedSides;
            n.y = 0;
            // An overhang facing straight down has no level part to slide along, and normalizing
            // it would divide by about zero.
            if (glm::length(n) < kTiny) break;
            n = glm::normalize(n);
        }
        // Removes the part heading into the surface: (0.6, 0, 0.3) against a wall with normal (-1,
        // 0, 0) leaves (0, 0, 0.3). On walkable ground the full normal is used, so the rest turns
        // up the ramp.
        remaining = a.left - n * glm::dot(a.left, n);
    }
    return centre;
}

Vec3 ControllerMover::Descend(Vec3 centre, float depth, std::uint32_t& flags) {
    Vec3 remaining(0, -depth, 0);
    for (int i = 0; i < kSlideIterations && glm::length(remaining) >= kTiny; ++i) {
        const Advance a = AdvanceToContact(centre, remaining);
        if (!a.hit.collider) break;
        if (Walkable(a.hit.normal)) {
            flags |= kCollidedBelow;
            break;
        }
        // Too steep to stand on: slide down along it, still dropping the whole remaining height.
        flags |= kCollidedSides;
        const Vec3 along = a.left - a.hit.normal * glm::dot(a.left, a.hit.normal);
        // With no downward part, the scaling below would blow up or reverse the motion.
        if (along.y > -kTiny) break;
        // Normal (0.8, 0.6, 0) and 1 left to drop: along is (0.48, -0.64, 0), scaled by 1.5625 to
        // (0.75, -1, 0).
        remaining = along * (a.left.y / along.y);
    }
    return centre;
}

std::uint32_t ControllerMover::Move(const Vec3& motion, Vec3& centre) {
    touchCount_ = 0;
    // Starts from the centre of the last sync, so the controller must be synced before this call.
    const Vec3 start = Depenetrate(controller_.worldShape().position);
    const bool walking = glm::length(Vec3(motion.x, 0, motion.z)) >= kTiny;
    // Stepping needs ground from the previous Move and level motion; in the air or standing still
    // it is 0.
    const float step = controller_.isGrounded() && walking ? std::max(controller_.stepOffset, 0.0f) : 0.0f;
    std::uint32_t flags = Pass(start, motion, step, centre);
    // A step up that does not end on walkable ground (onto a steep slope, off a ledge) is not
    // taken: the motion is done again without it.
    if (step > 0 && !(flags & kCollidedBelow)) flags = Pass(start, motion, 0, centre);
    return flags;
}

std::uint32_t ControllerMover::Pass(const Vec3& start, const Vec3& motion, float step, Vec3& centre) {
    std::uint32_t flags = kCollidedNone;
    centre = start;
    const Vec3 horizontal(motion.x, 0, motion.z);
    const float rise = std::max(motion.y, 0.0f);
    float climbed = 0;
    if (rise + step > 0) centre = Lift(centre, rise + step, climbed, flags);
    if (glm::length(horizontal) >= kTiny) centre = Slide(centre, horizontal, flags);
    // Only the climb beyond the asked rise is undone: rise 0.1, step 0.3 and a free lift of 0.4
    // give 0.3 to descend.
    const float stepDone = std::max(climbed - rise, 0.0f);
    const float depth = stepDone + std::max(-motion.y, 0.0f);
    // With no step and no downward motion this is skipped, so kCollidedBelow stays unset even on
    // the ground.
    if (depth > 0) centre = Descend(centre, depth, flags);
    return flags;
}

} // namespace heft
