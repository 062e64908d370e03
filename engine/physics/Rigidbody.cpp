/*
 * Stores a body's settings and sends its motion calls to the Bullet body behind `collider_`, or
 * keeps them in fields while there is none. Enabling and disabling rebuild the collider's Bullet
 * object through PhysicsSystem, which owns the link. Setters store the value first and then notify
 * the system, since the system is handed only the body. Impulses and velocities reach Bullet at
 * once, while forces and torques add up in `force_` and `torque_` for the next fixed step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

namespace heft {

// Copies settings only. Velocities, gathered forces, `collider_` and `dynamicSlot_` keep their
// defaults, so the copy never shares the original's Bullet body or list slot.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other), mass_(other.mass_), drag_(other.drag_), angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_), kinematic_(other.kinematic_), frozen_(other.frozen_) {}

Rigidbody::~Rigidbody() {
    if (PhysicsSystem* system = engine().GetSystem<PhysicsSystem>()) system->Forget(*this);
}

btRigidBody* Rigidbody::Body() const {
    // Unchecked cast: it relies on `collider_` being set only while that collider's Bullet object
    // is a btRigidBody.
    return collider_ ? static_cast<btRigidBody*>(collider_->btObject_) : nullptr;
}

// Joins the world as the body of the first collider on this object that is in it.
void Rigidbody::OnEnable() {
    for (const auto& component : gameObject().Components()) {
        auto* c = ComponentCast<Collider>(component.get());
        // Colliders that already have a body and character controllers are passed over. With no
        // match, Body() stays null.
        if (!c || !c->inWorld() || c->attachedRigidbody() || ComponentCast<CharacterController>(c)) continue;
        c->system_->Rebuild(*c);
        return;
    }
}

void Rigidbody::OnDisable() {
    if (collider_) collider_->system_->Rebuild(*collider_);
}

void Rigidbody::SetMass(float kilograms) {
    // Written as a negated test so that NaN is refused too: NaN > 0 is false.
    if (!(kilograms > 0)) {
        Log::Error("Rigidbody on '{}': mass {} is not positive; keeping {}", name(), kilograms, mass_);
        return;
    }
    mass_ = kilograms;
    if (collider_) collider_->system_->BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (collider_) collider_->system_->BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::clamp(drag, 0.0f, 1.0f);
    if (collider_) collider_->system_->BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::clamp(drag, 0.0f, 1.0f);
    if (collider_) collider_->system_->BodySettingsChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Without this return, setting the same value again would wipe the velocities kept for a body
    // out of the world.
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    velocity_ = Vec3(0.0f);
    angularVelocity_ = Vec3(0.0f);
    if (collider_) collider_->system_->MotionChanged(*this);
}

void Rigidbody::SetFrozen(bool frozen) {
    if (frozen == frozen_) return;
    frozen_ = frozen;
    velocity_ = Vec3(0.0f);
    angularVelocity_ = Vec3(0.0f);
    if (collider_) collider_->system_->MotionChanged(*this);
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* body = Body();
    return body ? ToGlm(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    // Dropped, not stored, for a kinematic or frozen body.
    if (!simulated()) return;
    btRigidBody* body = Body();
    if (!body) {
        velocity_ = velocity;
        return;
    }
    body->setLinearVelocity(ToBt(velocity));
    // Bullet does not wake a sleeping body when its velocity is set.
    body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = Body();
    return body ? ToGlm(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& radiansPerSecond) {
    if (!simulated()) return;
    btRigidBody* body = Body();
    if (!body) {
        angularVelocity_ = radiansPerSecond;
        return;
    }
    body->setAngularVelocity(ToBt(radiansPerSecond));
    body->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* body = Body();
    // Unlike SetVelocity, nothing is kept for a body out of the world: the push is lost.
    if (!simulated() || !body) return;
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Acceleration:
        force_ += force * mass_;
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        // Bullet divides an impulse by the mass, so the mass cancels: a change of 3 at mass 2 is
        // an impulse of 6, and 6 / 2 gives 3.
        body->applyCentralImpulse(ToBt(force * mass_));
        break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* body = Body();
    if (!simulated() || !body) return;
    switch (mode) {
    case ForceMode::Force:
        torque_ += torque;
        break;
    case ForceMode::Acceleration:
        // Inverting the inverse inertia tensor gives the world inertia, which turns an angular
        // acceleration into a torque.
        torque_ += ToGlm(body->getInvInertiaTensorWorld().inverse() * ToBt(torque));
        break;
    case ForceMode::Impulse:
        body->applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        body->applyTorqueImpulse(body->getInvInertiaTensorWorld().inverse() * ToBt(torque));
        break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody* body = Body();
    if (!simulated() || !body) return;
    AddForce(force, mode);
    const Vec3 arm = worldPoint - ToGlm(body->getCenterOfMassPosition());
    // The mass modes become a real force before the cross product, matching what AddForce applies.
    // The moment is then a true torque, so inertia decides the spin.
    const Vec3 scale =
        mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? Vec3(mass_) : Vec3(1.0f);
    const Vec3 moment = glm::cross(arm, force * scale);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        torque_ += moment;
    else
        body->applyTorqueImpulse(ToBt(moment));
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = Body();
    // A frozen or kinematic body is outside the simulation, so it does not count as sleeping.
    return body && simulated() && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Body(); body && simulated()) body->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const btRigidBody* body = Body();
    // Out of the world the object's position stands in, without any offset of the collider's
    // centre.
    return body ? ToGlm(body->getCenterOfMassPosition()) : transform().Position();
}

} // namespace heft
