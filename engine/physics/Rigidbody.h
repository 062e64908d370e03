#pragma once
// A rigid body: gives the collider on the same object mass, velocity and the simulation.
// Dynamic bodies are moved by physics, which writes their object's world position and rotation
// after every fixed step; writing the transform of a dynamic body teleports it. Kinematic bodies
// follow their transform and push dynamic ones without being pushed. A body needs an enabled
// collider on its own object to take part (colliders of children are not gathered into it).
//
// Settings may be changed at any time and apply at once. Velocities are in world units per
// second (angular in radians per second); forces (ForceMode::Force, Acceleration) act over the
// next fixed step, impulses and velocity changes at once.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace heft {

class Collider;
class PhysicsSystem;

enum class ForceMode {
    Force,          // newtons, over the next fixed step
    Acceleration,   // units/s^2 whatever the mass, over the next fixed step
    Impulse,        // newton-seconds, at once
    VelocityChange, // units/s whatever the mass, at once
};

class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    float mass() const { return mass_; }
    void SetMass(float kilograms); // > 0
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Fraction of the linear (angular) velocity lost per second, 0..1.
    float drag() const { return drag_; }
    float angularDrag() const { return angularDrag_; }
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    bool isKinematic() const { return kinematic_; }
    // Turning a kinematic body dynamic starts it from where its transform is now, at rest.
    void SetKinematic(bool kinematic);
    // A frozen body stays where it is and leaves the simulation: gravity, contacts, joints and
    // forces no longer move it, nothing wakes it, and its collider blocks others as a wall would.
    // For bodies nobody watches move any more (a duel's fallen under its end screens); thawing
    // (false) lets it go on from rest. Kinematic bodies stay kinematic either way.
    bool isFrozen() const { return frozen_; }
    void SetFrozen(bool frozen);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Also turns the body about its centre of mass, as a push at `worldPoint` would.
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    // World centre of mass (the centre of the collider's shape).
    Vec3 worldCenterOfMass() const;
    // The collider this body moves, while it is in the world; else nullptr.
    Collider* collider() const { return collider_; }

private:
    friend class ContactTracker;
    friend class PhysicsSystem;
    btRigidBody* Body() const; // nullptr while out of the world
    // Moved by the simulation: neither kinematic nor frozen.
    bool simulated() const { return !kinematic_ && !frozen_; }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool frozen_ = false;
    // Kept while the body is out of the world and handed to it when it joins.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    // Forces and torques gathered for the next fixed step (world units).
    Vec3 force_{0.0f};
    Vec3 torque_{0.0f};
    Vec3 velocityBeforeStep_{0.0f}; // at the start of the fixed step, for contacts' relative velocity
    Collider* collider_ = nullptr;  // set by PhysicsSystem while the body is in the world
    int dynamicSlot_ = -1;          // index in the system's list of dynamic bodies
};

} // namespace heft
