/*
 * Mirrors colliders, rigid bodies and joints into Bullet objects, steps them and writes the
 * simulated poses back to the transforms. A changed transform queues its colliders in moved_;
 * FixedUpdate flushes that queue, runs the substeps, writes back the awake dynamic bodies and
 * sends contact events last. Queries flush only pending_, the colliders added since the last sync.
 * The synced version, layer and scale kept on each collider tell whether Bullet's copy is out of
 * date. Bullet objects hold plain pointers to each other, so constraints go before bodies and
 * bodies before shapes.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BehaviourReports.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SceneQuery.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace heft {

// The path of one kinematic body through the current fixed step, from its pose in Bullet to that
// of its transform. SyncCollider queues it, each substep reads it and FixedUpdate clears it;
// Remove, Rebuild and MotionChanged drop it early, since it points to the collider.
struct PhysicsSystem::KinematicMove {
    Collider* collider;
    btTransform from;
    btTransform to;
};

namespace {

// Number of ancestors: 0 for a root, 2 for a grandchild. WriteBack sorts by it.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// Describes the contact as seen by the object that receives it: `other` is what it touched, and
// the caller passes the normal and velocity already turned to the receiver's side.
Collision MakeCollision(Collider& other, const ContactRecord& r, const Vec3& normal,
                        const Vec3& relativeVelocity) {
    Collision c;
    c.gameObject = &other.gameObject();
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.layer = other.layer();
    c.point = r.point;
    c.normal = normal;
    c.relativeVelocity = relativeVelocity;
    return c;
}

// The rigid body that a collider should carry: an enabled one on the same object that no other
// collider carries yet. Character controllers never carry one.
Rigidbody* BodyFor(const Collider& c) {
    if (ComponentCast<CharacterController>(&c)) return nullptr;
    // The first enabled body found decides. If another collider carries it already, this one gets
    // nullptr and CreateObject makes it a static object.
    for (const auto& component : c.gameObject().Components())
        if (auto* rb = ComponentCast<Rigidbody>(component.get()); rb && rb->isActiveAndEnabled())
            return !rb->collider() || rb->collider() == &c ? rb : nullptr;
    return nullptr;
}

} // namespace

PhysicsSystem::PhysicsSystem() : PhysicsSystem(PhysicsSettings{}) {}

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : settings_(settings),
      bullet_(std::make_unique<BulletWorld>(settings.gravity, settings.solverIterations)),
      query_(std::make_unique<SceneQuery>(bullet_->broadphase)),
      contacts_(std::make_unique<ContactTracker>()) {
    // FixedUpdate divides by the substep count, so zero or a negative setting becomes 1.
    settings_.substeps = std::max(1, settings_.substeps);
    colliders_.reserve(1024);
    pending_.reserve(256);
    moved_.reserve(1024);
    dynamic_.reserve(256);
    kinematicMoves_.reserve(256);
}

PhysicsSystem::~PhysicsSystem() {
    // Joints go first because their constraints refer to the bodies that the loop below deletes.
    // They are detached by hand, as Remove(Joint&) would erase from the list being walked.
    for (Joint* j : joints_) {
        DestroyJoint(*j);
        j->system_ = nullptr;
    }
    joints_.clear();
    while (!colliders_.empty())
        Remove(*colliders_.back());
}

// --- Membership ---

void PhysicsSystem::Add(Collider& c) {
    if (c.system_) return;
    c.system_ = this;
    c.slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    // Queued so that a query made before the next fixed step still sees changes to the transform
    // made after this call.
    pending_.push_back(&c);
    Transform& t = c.transform();
    HEFT_ASSERT(!t.watcher() || t.watcher() == this,
                "a collider's transform is watched by its physics world");
    t.SetWatcher(this);
    CreateObject(c);
}

void PhysicsSystem::Remove(Collider& c) {
    if (c.system_ != this) return;
    DestroyObject(c);
    // queued_ says whether moved_ holds the collider, which saves a search of the list for those
    // that have not moved.
    if (c.queued_) std::erase(moved_, &c);
    c.queued_ = false;
    const auto slot = static_cast<std::size_t>(c.slot_);
    // The last collider fills the gap: with slots 0 to 3, removing slot 1 puts the collider of
    // slot 3 there and sets its slot_ to 1. When c is itself the last, these lines write its own
    // slot back, so slot_ may become -1 only after them.
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = static_cast<int>(slot);
    colliders_.pop_back();
    std::erase(pending_, &c);
    std::erase_if(kinematicMoves_, [&c](const KinematicMove& m) { return m.collider == &c; });
    c.slot_ = -1;
    c.system_ = nullptr;
    // The transform stays watched while another collider of the object is in this world.
    const auto& parts = c.gameObject().Components();
    const bool othersStay = std::any_of(parts.begin(), parts.end(), [this](const auto& part) {
        const Collider* other = ComponentCast<Collider>(part.get());
        return other && other->system_ == this;
    });
    if (!othersStay) c.transform().SetWatcher(nullptr);
}

// Replaces the Bullet object but keeps the collider's slot and its place in the queues. A body
// keeps its speed, since DestroyObject stores the velocities in the Rigidbody and CreateBody reads
// them again. A queued kinematic move is dropped because the new object already stands at the
// transform's pose.
void PhysicsSystem::Rebuild(Collider& c) {
    if (c.system_ != this) return;
    std::erase_if(kinematicMoves_, [&c](const KinematicMove& m) { return m.collider == &c; });
    DestroyObject(c);
    CreateObject(c);
}

void PhysicsSystem::CreateObject(Collider& c) {
    const Transform& t = c.transform();
    const Vec3 scale = t.LossyScale();
    const Quat rotation = t.Rotation();
    // Bullet places a shape by its centre, so the collider's offset is scaled and then rotated.
    // With position (5,0,0), offset (0,1,0), scale 2 and no rotation the centre is (5,2,0).
    const Vec3 centre = t.Position() + rotation * (c.center() * scale);
    c.worldShape_ = WorldShape{c.SizeFor(scale), centre, rotation};
    c.btShape_ = BulletWorld::MakeShape(c.worldShape_.size);
    c.syncedScale_ = scale;
    c.syncedVersion_ = t.Version();
    c.syncedLayer_ = c.layer();
    const int group = static_cast<int>(LayerBit(c.syncedLayer_));
    const int mask = static_cast<int>(settings_.layerCollisions.MaskFor(c.syncedLayer_));

    // CreateBody links body and collider, which the joints need: RefreshJointsOf finds the Bullet
    // body through the Rigidbody. It makes again what DestroyObject took down, and skips a joint
    // whose other body does not exist yet.
    if (Rigidbody* rb = BodyFor(c)) {
        btRigidBody* body = CreateBody(c, *rb, centre, rotation);
        bullet_->world.addRigidBody(body, group, mask);
        if (rb->simulated()) AddDynamic(*rb);
        RefreshJointsOf(*rb, true);
        return;
    }
    auto* object = new btCollisionObject();
    object->setCollisionShape(c.btShape_);
    object->setWorldTransform(ToBt(centre, rotation));
    object->setUserPointer(&c);
    object->setFriction(c.friction);
    object->setRestitution(c.bounciness);
    if (ComponentCast<CharacterController>(&c)) {
        // Moved by Move(), not by the simulation; dynamic bodies still bump into it.
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, so Bullet leaves its bounds alone each step; Sync moves it when it moves.
        object->setActivationState(ISLAND_SLEEPING);
    }
    c.btObject_ = object;
    bullet_->world.addCollisionObject(object, group, mask);
}

// Makes the body and links it to its collider; the caller adds it to the world. A kinematic or
// frozen body gets zero mass and inertia, which Bullet takes as immovable, whatever mass_ says.
btRigidBody* PhysicsSystem::CreateBody(Collider& c, Rigidbody& rb, const Vec3& centre, const Quat& rotation) {
    const bool dynamic = rb.simulated();
    btVector3 inertia(0, 0, 0);
    if (dynamic) c.btShape_->calculateLocalInertia(rb.mass_, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? rb.mass_ : 0.0f, nullptr, c.btShape_, inertia);
    info.m_startWorldTransform = ToBt(centre, rotation);
    info.m_friction = c.friction;
    info.m_restitution = c.bounciness;
    info.m_linearDamping = rb.drag_;
    info.m_angularDamping = rb.angularDrag_;
    auto* body = new btRigidBody(info);
    body->setUserPointer(&c);
    if (dynamic) {
        body->setLinearVelocity(ToBt(rb.velocity_));
        body->setAngularVelocity(ToBt(rb.angularVelocity_));
        // Swept tests for fast small parts, so a flung body does not pass through the floor.
        const ShapeSize& s = c.worldShape_.size;
        // A box with half extents (0.5, 0.1, 1) gives 0.1: the sweep starts once the body moves
        // more than 0.1 in a step, with a sphere of radius 0.08 that fits inside the box. Other
        // shapes use their radius.
        const float thinnest = s.kind == ShapeKind::Box
                                   ? std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z})
                                   : s.radius;
        body->setCcdMotionThreshold(thinnest);
        body->setCcdSweptSphereRadius(0.8f * thinnest);
    } else {
        HoldStill(*body, rb);
    }
    // Set before the body joins the world, because addRigidBody gives the world's gravity to
    // dynamic bodies without this flag.
    if (!rb.useGravity_) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    c.btObject_ = body;
    c.body_ = &rb;
    rb.collider_ = &c;
    return body;
}

// Kinematic bodies follow their transform every step and push what they meet. A frozen body is
// one of Bullet's kinematic bodies put to sleep: the solver takes it as fixed, no pair with a
// static or kinematic object is made for it, and asleep it neither moves nor wakes the bodies
// it touches.
void PhysicsSystem::HoldStill(btRigidBody& body, const Rigidbody& rb) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Forced, since Bullet's plain setActivationState ignores a change away from
    // DISABLE_DEACTIVATION, and a kinematic body that becomes frozen needs one.
    body.forceActivationState(rb.kinematic_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Undoes CreateObject in reverse: joints, then the world's entry, then the object and last the
// shape it uses. With no object it does nothing, so a second call is harmless.
void PhysicsSystem::DestroyObject(Collider& c) {
    if (!c.btObject_) return;
    if (Rigidbody* rb = c.body_) {
        RefreshJointsOf(*rb, false);
        const btRigidBody* body = rb->Body();
        // Only a simulated body has velocities worth keeping; for others the values stored in the
        // Rigidbody stay as they are.
        if (rb->simulated()) {
            rb->velocity_ = ToGlm(body->getLinearVelocity());
            rb->angularVelocity_ = ToGlm(body->getAngularVelocity());
            RemoveDynamic(*rb);
        }
        bullet_->world.removeRigidBody(rb->Body());
        rb->collider_ = nullptr;
        c.body_ = nullptr;
    } else {
        bullet_->world.removeCollisionObject(c.btObject_);
    }
    delete c.btObject_;
    delete c.btShape_;
    c.btObject_ = nullptr;
    c.btShape_ = nullptr;
}

void PhysicsSystem::AddDynamic(Rigidbody& rb) {
    rb.dynamicSlot_ = static_cast<int>(dynamic_.size());
    dynamic_.push_back(&rb);
    // The new entry is last whatever its depth, so WriteBack must sort before it next writes
    // poses.
    dynamicOrderDirty_ = true;
}

void PhysicsSystem::RemoveDynamic(Rigidbody& rb) {
    if (rb.dynamicSlot_ < 0) return;
    // Erased in place, not swapped with the last, so the parents-first order survives and needs no
    // new sort. Later entries move down one: removing slot 1 of 4 turns slots 2 and 3 into 1 and
    // 2.
    dynamic_.erase(dynamic_.begin() + rb.dynamicSlot_);
    for (auto i = static_cast<std::size_t>(rb.dynamicSlot_); i < dynamic_.size(); ++i)
        dynamic_[i]->dynamicSlot_ = static_cast<int>(i);
    rb.dynamicSlot_ = -1;
}

// --- Rigid body settings ---

void PhysicsSystem::BodySettingsChanged(Rigidbody& rb) {
    btRigidBody* body = rb.Body();
    // Without a Bullet body there is nothing to update; CreateBody reads the same fields when it
    // makes one.
    if (!body) return;
    body->setDamping(rb.drag_, rb.angularDrag_);
    if (rb.useGravity_) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (rb.simulated()) body->setGravity(ToBt(settings_.gravity));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    if (rb.simulated()) {
        btVector3 inertia;
        body->getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
        // Bullet works out the gravity force again from the new mass here, so the acceleration set
        // above still holds.
        body->setMassProps(rb.mass_, inertia);
        // setMassProps changes only the local inertia; this carries it into the world-space tensor
        // that the solver uses.
        body->updateInertiaTensor();
        body->activate(true);
    }
}

// Switches a body between simulated, kinematic and frozen without replacing its Bullet object, so
// constraints that refer to it stay valid. The body is out of the world while its mass and flags
// change, because Bullet decides on adding whether it belongs among the non-static bodies. Its
// velocities start again from zero.
void PhysicsSystem::MotionChanged(Rigidbody& rb) {
    btRigidBody* body = rb.Body();
    if (!body) return;
    Collider& c = *rb.collider_;
    std::erase_if(kinematicMoves_, [&c](const KinematicMove& m) { return m.collider == &c; });
    bullet_->world.removeRigidBody(body);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    rb.velocityBeforeStep_ = Vec3(0.0f);
    if (!rb.simulated()) {
        // Does nothing for a body that was not simulated before, as when a kinematic one becomes
        // frozen.
        RemoveDynamic(rb);
        body->setMassProps(0, btVector3(0, 0, 0));
        // The solver would turn it as the dynamic body it was: a kinematic body's velocity is
        // measured again every step, but a frozen one would keep the spin it was given.
        body->updateInertiaTensor();
        HoldStill(*body, rb);
    } else {
        btVector3 inertia;
        c.btShape_->calculateLocalInertia(rb.mass_, inertia);
        body->setMassProps(rb.mass_, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->updateInertiaTensor();
        body->forceActivationState(ACTIVE_TAG);
        // Otherwise the time it had already spent at rest would count towards putting it to sleep
        // again.
        body->setDeactivationTime(0);
        AddDynamic(rb);
    }
    // Start from where the transform is now (an animation may have moved it since the last step).
    const Transform& t = c.transform();
    const Quat rotation = t.Rotation();
    const btTransform pose = ToBt(t.Position() + rotation * (c.center() * c.syncedScale_), rotation);
    body->setWorldTransform(pose);
    // Bullet measures a kinematic body's velocity from the interpolation pose to the current one.
    // Setting both keeps this jump from being read as speed.
    body->setInterpolationWorldTransform(pose);
    c.worldShape_.position = ToGlm(pose.getOrigin());
    c.worldShape_.rotation = rotation;
    c.syncedVersion_ = t.Version();
    bullet_->world.addRigidBody(body, static_cast<int>(LayerBit(c.syncedLayer_)),
                                static_cast<int>(settings_.layerCollisions.MaskFor(c.syncedLayer_)));
    BodySettingsChanged(rb);
}

// --- Joints ---

void PhysicsSystem::Add(Joint& j) {
    if (j.system_) return;
    j.system_ = this;
    // Listed even if CreateJoint can make no constraint yet; RefreshJointsOf tries again when one
    // of its bodies appears.
    joints_.push_back(&j);
    CreateJoint(j);
}

void PhysicsSystem::Remove(Joint& j) {
    if (j.system_ != this) return;
    DestroyJoint(j);
    std::erase(joints_, &j);
    j.system_ = nullptr;
}

// Clears the pointer as well as the constraint, so the joint stays listed but CreateJoint passes
// it over until it has a connected body again.
void PhysicsSystem::Forget(const Rigidbody& rb) {
    for (Joint* j : joints_)
        if (j->connectedBody == &rb) {
            DestroyJoint(*j);
            j->connectedBody = nullptr;
        }
}

void PhysicsSystem::RefreshJointsOf(const Rigidbody& rb, bool create) {
    for (Joint* j : joints_) {
        // A body can be either end of a joint: the connected one, or the one on the joint's own
        // object.
        if (j->connectedBody != &rb && j->gameObject().GetComponent<Rigidbody>() != &rb) continue;
        if (create)
            CreateJoint(*j);
        else
            DestroyJoint(*j);
    }
}

void PhysicsSystem::DestroyJoint(Joint& j) {
    if (!j.constraint_) return;
    bullet_->world.removeConstraint(j.constraint_);
    delete j.constraint_;
    j.constraint_ = nullptr;
}

void PhysicsSystem::CreateJoint(Joint& j) {
    // May be called at any time: a joint that already has its constraint, or lacks one of two
    // different bodies, is left as it is.
    if (j.constraint_ || !j.connectedBody) return;
    const Rigidbody* own = j.gameObject().GetComponent<Rigidbody>();
    btRigidBody* a = own ? own->Body() : nullptr;
    btRigidBody* b = j.connectedBody->Body();
    if (!a || !b || a == b) return;
    // The frames are taken once, when both bodies first exist. A constraint made again later
    // reuses them, so its limits are still measured from the first pose and not from wherever the
    // bodies have got to.
    if (!j.hasFrames_) {
        // The joint frame in the world: at the anchor, x along the twist axis (Bullet's cone twist
        // twists about x) or z along the hinge axis (Bullet's hinge turns about z).
        const Transform& t = j.transform();
        const Vec3 pivot = t.TransformPoint(j.anchor);
        const Vec3 axis =
            glm::normalize(t.TransformDirection(glm::length(j.axis) > 1e-6f ? j.axis : Vec3(0, -1, 0)));
        // The cross product needs a helper well away from the axis. For an axis of (0,1,0) the
        // helper is (1,0,0), which gives u = (0,0,1) and v = (1,0,0).
        const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        const Vec3 u = glm::normalize(glm::cross(helper, axis));
        const Vec3 v = glm::cross(axis, u);
        // Both column orders are right-handed, so the matrix is a pure rotation and can become a
        // quaternion.
        Mat3 frame = j.kind == JointKind::Ball ? Mat3(axis, u, v) : Mat3(u, v, axis);
        const Quat frameRot = glm::normalize(glm::quat_cast(frame));
        for (int side = 0; side < 2; ++side) {
            // A Bullet body's origin is its collider's centre, not the transform's position. For
            // an unrotated body at (0,2,0), a pivot at (0,3,0) is stored as (0,1,0).
            const btTransform body = (side == 0 ? a : b)->getWorldTransform();
            const Quat bodyRot = ToGlm(body.getRotation());
            const Vec3 localPivot = glm::inverse(bodyRot) * (pivot - ToGlm(body.getOrigin()));
            const Quat localFrame = glm::inverse(bodyRot) * frameRot;
            (side == 0 ? j.pivotInA_ : j.pivotInB_) = localPivot;
            (side == 0 ? j.frameInA_ : j.frameInB_) = localFrame;
        }
        j.hasFrames_ = true;
    }
    const btTransform frameA = ToBt(j.pivotInA_, j.frameInA_);
    const btTransform frameB = ToBt(j.pivotInB_, j.frameInB_);
    constexpr float kRad = Math::kDeg2Rad;
    if (j.kind == JointKind::Ball) {
        auto* cone = new btConeTwistConstraint(*a, *b, frameA, frameB);
        // Equal limits for both swing directions make the cone round; Bullet takes radians.
        cone->setLimit(j.swingLimit * kRad, j.swingLimit * kRad, j.twistLimit * kRad);
        j.constraint_ = cone;
    } else {
        auto* hinge = new btHingeConstraint(*a, *b, frameA, frameB);
        hinge->setLimit(j.lowerLimit * kRad, j.upperLimit * kRad);
        j.constraint_ = hinge;
    }
    // The `true` turns off collisions between the two joined bodies, which may overlap at the
    // joint.
    bullet_->world.addConstraint(j.constraint_, true);
}

// --- Syncing transforms into Bullet ---

void PhysicsSystem::Sync(Collider& c) {
    if (c.system_ == this) SyncCollider(c, false);
}

// Brings Bullet's copy in line with the transform in one of three ways: a rebuild when the layer
// or size changed, a queued path for a kinematic body during a fixed step, or an immediate move
// for the rest. Outside a step, kinematic bodies jump too.
void PhysicsSystem::SyncCollider(Collider& c, bool stepping) {
    const Transform& t = c.transform();
    const Vec3 scale = t.LossyScale();
    // A changed scale alone does not force a rebuild: if the shape comes out the same size, only
    // its centre can differ, and that is handled below.
    if (c.layer() != c.syncedLayer_ || (scale != c.syncedScale_ && c.SizeFor(scale) != c.worldShape_.size)) {
        Rebuild(c); // a new shape or filter; placed from the transform
        return;
    }
    c.syncedScale_ = scale;
    const Quat rotation = t.Rotation();
    const Vec3 centre = t.Position() + rotation * (c.center() * scale);
    const btTransform pose = ToBt(centre, rotation);
    c.worldShape_.position = centre;
    c.worldShape_.rotation = rotation;
    c.syncedVersion_ = t.Version();
    btRigidBody* body = c.body_ ? c.body_->Body() : nullptr;
    if (body && c.body_->kinematic_ && stepping) {
        // worldShape_ already holds the target pose, while the Bullet object gets there only in
        // the last substep.
        kinematicMoves_.push_back(KinematicMove{&c, body->getWorldTransform(), pose});
        return;
    }
    c.btObject_->setWorldTransform(pose);
    c.btObject_->setInterpolationWorldTransform(pose);
    if (body && c.body_->simulated()) body->activate(true);
    // The step refreshes the bounds of active objects only, so a sleeping static collider would
    // otherwise keep its old ones.
    bullet_->world.updateSingleAabb(c.btObject_);
}

void PhysicsSystem::SyncPending() {
    if (!pending_.empty()) bullet_->RebalanceTrees();
    // Only new colliders are handled. One that is also in moved_ stays there, and SyncMoved finds
    // its version up to date and skips it.
    for (Collider* c : pending_)
        if (c->transform().Version() != c->syncedVersion_ || c->layer() != c->syncedLayer_)
            SyncCollider(*c, false);
    pending_.clear();
}

void PhysicsSystem::OnTransformChanged(Transform& transform) {
    QueueMoved(transform.gameObject());
}

void PhysicsSystem::OnHierarchyChanged(GameObject& object) {
    if (object.transform.watcher() == this) QueueMoved(object);
}

void PhysicsSystem::QueueMoved(const GameObject& object) {
    for (const auto& part : object.Components()) {
        Collider* c = ComponentCast<Collider>(part.get());
        // queued_ keeps a collider to one entry however often its transform changes between two
        // syncs.
        if (!c || c->system_ != this || c->queued_) continue;
        c->queued_ = true;
        moved_.push_back(c);
    }
}

void PhysicsSystem::SyncMoved(bool stepping) {
    // Slot order makes the result independent of the order in which game code moved the objects.
    std::sort(moved_.begin(), moved_.end(),
              [](const Collider* a, const Collider* b) { return a->slot_ < b->slot_; });
    // Rebuild (from a scale or layer change) keeps the slots as they are.
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        Collider* c = moved_[i];
        c->queued_ = false;
        if (c->transform().Version() != c->syncedVersion_ || c->layer() != c->syncedLayer_)
            SyncCollider(*c, stepping);
    }
    moved_.clear();
    pending_.clear();
}

void PhysicsSystem::SyncTransforms() {
    SyncMoved(false);
}

// --- The fixed step ---

void PhysicsSystem::FixedUpdate(float fixedDeltaTime) {
    SyncMoved(true);
    // Contacts report the speed bodies came in with: Bullet's solver already slows a body in the
    // simulation step before it touches.
    for (Rigidbody* rb : dynamic_)
        rb->velocityBeforeStep_ = ToGlm(rb->Body()->getLinearVelocity());
    const int n = settings_.substeps;
    // A fixed step of 0.02 with 2 substeps gives h = 0.01, and the substeps end at fractions 0.5
    // and 1.
    const float h = fixedDeltaTime / static_cast<float>(n);
    for (int i = 0; i < n; ++i)
        StepOnce(h, static_cast<float>(i + 1) / static_cast<float>(n));
    kinematicMoves_.clear();
    for (Rigidbody* rb : dynamic_) {
        // Cleared only after all substeps, because Bullet drops its own forces after each one and
        // StepOnce applies these again every time.
        rb->force_ = Vec3(0.0f);
        rb->torque_ = Vec3(0.0f);
    }
    WriteBack();
    bullet_->RebalanceTrees();
    // Last, so that handlers find the transforms already written and run outside the loops over
    // dynamic_.
    SendContacts();
}

// One simulation step; `fraction` is how far through the fixed step it ends (kinematic bodies
// move along their path in equal parts, so the bodies they push see a steady speed).
void PhysicsSystem::StepOnce(float seconds, float fraction) {
    for (const KinematicMove& m : kinematicMoves_) {
        btTransform pose;
        // Measured from the start of the path, not from the last pose, so errors do not add up and
        // fraction 1 lands on the target. From x = 0 to 1 in 4 substeps it passes 0.25, 0.5 and
        // 0.75.
        pose.setOrigin(m.from.getOrigin().lerp(m.to.getOrigin(), fraction));
        pose.setRotation(m.from.getRotation().slerp(m.to.getRotation(), fraction));
        m.collider->btObject_->setWorldTransform(pose);
    }
    for (Rigidbody* rb : dynamic_) {
        // A body without force or torque is left alone, or the activate call below would keep it
        // from ever falling asleep.
        if (rb->force_ == Vec3(0.0f) && rb->torque_ == Vec3(0.0f)) continue;
        btRigidBody* body = rb->Body();
        body->applyCentralForce(ToBt(rb->force_));
        body->applyTorque(ToBt(rb->torque_));
        body->activate(true);
    }
    // With a maximum of 0 substeps Bullet takes one step of exactly this length instead of saving
    // up time for steps of its own.
    bullet_->world.stepSimulation(seconds, 0, seconds);
    // Read after every substep, so a touch that ends before the last one is not missed.
    contacts_->Collect(bullet_->dispatcher);
}

void PhysicsSystem::WriteBack() {
    if (dynamicOrderDirty_) {
        // Parents first: writing a parent moves its children, so they are written after it.
        std::sort(dynamic_.begin(), dynamic_.end(), [](const Rigidbody* x, const Rigidbody* y) {
            const int dx = Depth(x->transform());
            const int dy = Depth(y->transform());
            // The serial settles ties, so bodies of equal depth are written in the same order on
            // every run.
            return dx != dy ? dx < dy : x->collider()->serial() < y->collider()->serial();
        });
        for (std::size_t i = 0; i < dynamic_.size(); ++i)
            dynamic_[i]->dynamicSlot_ = static_cast<int>(i);
        dynamicOrderDirty_ = false;
    }
    for (Rigidbody* rb : dynamic_) {
        const btRigidBody* body = rb->Body();
        if (!body->isActive()) continue; // asleep: where it was
        Collider& c = *rb->collider_;
        const btTransform& pose = body->getWorldTransform();
        const Quat rotation = ToGlm(pose.getRotation());
        const Vec3 centre = ToGlm(pose.getOrigin());
        Transform& t = c.transform();
        // The reverse of the placing in CreateObject: centre (5,2,0) less the scaled offset
        // (0,2,0) gives position (5,0,0).
        t.SetPositionAndRotation(centre - rotation * (c.center() * c.syncedScale_), rotation);
        c.worldShape_.position = centre;
        c.worldShape_.rotation = rotation;
        // The write above changes the transform's version. Recording it here keeps the next
        // SyncMoved from sending the pose back to Bullet and waking the body.
        c.syncedVersion_ = t.Version();
    }
}

void PhysicsSystem::SendContacts() {
    const std::vector<ContactRecord>& entered = contacts_->Finish();
    for (const ContactRecord& r : entered) {
        GameObject& a = r.a->gameObject();
        GameObject& b = r.b->gameObject();
        // Each side gets the other's collider, a normal that points towards itself and its own
        // velocity relative to the other. With a moving at 3 along x and b at 1, a is told 2 and b
        // is told -2.
        SendToBehaviours(a, &Behaviour::OnCollisionEnter,
                         MakeCollision(*r.b, r, r.normalTowardA, r.velocityOfA - r.velocityOfB));
        SendToBehaviours(b, &Behaviour::OnCollisionEnter,
                         MakeCollision(*r.a, r, -r.normalTowardA, r.velocityOfB - r.velocityOfA));
    }
}

// --- Queries and settings ---

std::span<Collider* const> PhysicsSystem::OverlapSphere(const Vec3& centre, float radius, LayerMask mask) {
    // Covers colliders added since the last sync. Older ones that moved are found where they were
    // until the next fixed step or SyncTransforms.
    SyncPending();
    return query_->OverlapSphere(centre, radius, mask);
}

bool PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                            RaycastHit* hit) {
    SyncPending();
    return query_->Raycast(origin, direction, maxDistance, mask, hit);
}

void PhysicsSystem::SetGravity(const Vec3& gravity) {
    settings_.gravity = gravity;
    bullet_->world.setGravity(ToBt(gravity));
    // Bullet's own setGravity passes over sleeping bodies, so each one is set here and woken to
    // feel the change.
    for (Rigidbody* rb : dynamic_)
        if (rb->useGravity_) {
            rb->Body()->setGravity(ToBt(gravity));
            rb->Body()->activate(true);
        }
}

void PhysicsSystem::SetLayerCollision(int layerA, int layerB, bool collide) {
    settings_.layerCollisions.SetCollision(layerA, layerB, collide);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        // A filter is fixed when an object joins the world, so colliders on either layer must join
        // again. Rebuild leaves colliders_ as it is, which keeps this loop valid.
        if (c.syncedLayer_ == layerA || c.syncedLayer_ == layerB) Rebuild(c);
    }
}

void PhysicsSystem::Dump(nlohmann::json& root) const {
    root["physics"] = {
        {"colliders", colliders_.size()}, {"dynamicBodies", dynamic_.size()}, {"joints", joints_.size()}};
    root["counts"]["bodies"] = colliders_.size(); // each collider is one Bullet object
}

} // namespace heft
