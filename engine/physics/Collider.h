#pragma once
// Base of the box, sphere and capsule colliders and of the character controller: the shape an
// object has for physics. A collider follows its object's transform and scale, carries the
// object's layer, and is in the physics world exactly while it is enabled and its object is
// active (it joins in OnEnable and leaves in OnDisable), so a switched-off collider is in no
// query and no contact. With an enabled Rigidbody on the same object it is that body's shape and
// moves with the simulation; otherwise it is static and is moved only by its transform.
//
// Transform, scale and layer changes reach physics at the next fixed step (or
// PhysicsSystem::SyncTransforms); a collider that just joined is placed from its transform before the
// next query.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/WorldShape.h"

#include <cstdint>

class btCollisionObject;
class btCollisionShape;

namespace heft {

class PhysicsSystem;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    // The shape's centre in the object's local space (scaled and turned with it).
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);

    // Surface response, read when the collider joins the world.
    float friction = 0.6f;
    float bounciness = 0.0f; // 0..1
    // Colliders that share a non-zero group never touch each other (the parts of one ragdoll).
    int ignoreGroup = 0;

    int layer() const;
    // The rigid body this collider is the shape of, while both are in the world; else nullptr.
    Rigidbody* attachedRigidbody() const { return body_; }
    bool inWorld() const { return system_ != nullptr; }
    // The primitive as physics placed it at the last sync.
    const WorldShape& worldShape() const { return worldShape_; }
    // Creation order of colliders; queries report in this order.
    std::uint32_t serial() const { return serial_; }

    // The primitive's size in world units for a given world scale of the object.
    virtual ShapeSize SizeFor(const Vec3& lossyScale) const = 0;

protected:
    Collider();
    explicit Collider(const Vec3& center);
    Collider(const Collider& other);
    // Subclasses call this after a size change; a collider in the world gets its new shape at once.
    void ShapeChanged();
    PhysicsSystem* physicsSystem() const { return system_; }

private:
    friend class ControllerMover;
    friend class PhysicsSystem;
    friend class Rigidbody;

    Vec3 center_{0.0f};
    // What a query reads of each candidate, side by side.
    std::uint32_t serial_;
    WorldShape worldShape_;

    // --- While in a world; owned and kept up to date by PhysicsSystem ---
    PhysicsSystem* system_ = nullptr;
    Rigidbody* body_ = nullptr;
    btCollisionShape* btShape_ = nullptr;
    btCollisionObject* btObject_ = nullptr; // a btRigidBody when body_ is set
    Vec3 syncedScale_{0.0f};                // the world scale btShape_ was made for
    unsigned syncedVersion_ = 0;            // the transform version physics last read or wrote
    int syncedLayer_ = -1;                  // the layer the world's filter holds
    int slot_ = -1;                         // index in the system's collider list
    bool queued_ = false;                   // listed in the system's moved colliders
};

} // namespace heft
