#pragma once
// A joint that holds this object's rigid body to `connectedBody` (the parts of a ragdoll): a ball
// joint with a swing cone and a twist range, or a hinge about one axis with an angle range. The
// joint's frame is taken from the two bodies' poses when it first joins the world, so it holds
// the rest pose the bodies had then; later rebuilds (a body leaving and rejoining) reuse it.
// Bodies that are both kinematic are held by their transforms; the joint acts once one of them
// is dynamic. Jointed bodies never collide with each other.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btTypedConstraint;

namespace heft {

class PhysicsSystem;
class Rigidbody;

enum class JointKind { Ball, Hinge };

class Joint : public Behaviour {
public:
    Joint() = default;
    Joint(const Joint& other);

    void OnEnable() override;
    void OnDisable() override;

    Rigidbody* connectedBody = nullptr;
    JointKind kind = JointKind::Ball;
    Vec3 anchor{0.0f};         // the pivot, in this object's local space
    Vec3 axis{0.0f, -1.0f, 0}; // Ball: the twist axis; Hinge: the hinge axis; this object's local space
    float swingLimit = 45.0f;  // Ball: degrees the axis may lean away from its rest direction
    float twistLimit = 20.0f;  // Ball: degrees of twist either way about the axis
    // Hinge: the range of the angle, degrees. Positive turns this object about `axis` by the
    // right-hand rule relative to the connected body, from the rest pose.
    float lowerLimit = -90.0f;
    float upperLimit = 90.0f;

    // The settings above are read when the joint joins the world; call this after changing them.
    void Rebuild();
    bool isActive() const { return constraint_ != nullptr; }

protected:
    void OnCloned(const CloneMap& map) override;

private:
    friend class PhysicsSystem;

    PhysicsSystem* system_ = nullptr;
    btTypedConstraint* constraint_ = nullptr;
    // The joint frame in each body's frame, fixed at first creation.
    bool hasFrames_ = false;
    Vec3 pivotInA_{0.0f};
    Quat frameInA_{1, 0, 0, 0};
    Vec3 pivotInB_{0.0f};
    Quat frameInB_{1, 0, 0, 0};
};

} // namespace heft
