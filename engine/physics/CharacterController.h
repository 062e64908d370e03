#pragma once
// A character controller: an upright capsule that Move() slides through the world without the
// simulation: it stops at walls and slides along them, steps up on ledges up to `stepOffset`,
// stands on boxes and ramps up to `slopeLimit`, and falls as far as the motion asks. Gravity is
// the caller's: pass the fall in the motion. Each Move that touches a collider reports it to
// the behaviours of this object (Behaviour::OnControllerColliderHit), once per collider per Move.
//
// It is itself a collider (on its object's layer): queries find it, and dynamic bodies bump into
// it. It collides with the layers the collision matrix gives its own layer.

#include "engine/physics/Collider.h"

#include <cstdint>

namespace heft {

enum CollisionFlags : std::uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

class CharacterController : public Collider {
public:
    // Feet at the object's origin by default: centre (0, 1, 0), height 2, radius 0.5.
    CharacterController();
    CharacterController(float radius, float height, const Vec3& center);

    float stepOffset = 0.3f;  // world units it climbs without being told
    float slopeLimit = 45.0f; // degrees; steeper ground is a wall
    float skinWidth = 0.02f;  // world units kept between the capsule and what it touches

    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetRadius(float radius);
    void SetHeight(float height);

    // Moves by `motion` (world units) at once, and reports what it touched. Returns the sides
    // it collided on (CollisionFlags bits).
    std::uint32_t Move(const Vec3& motion);
    // Standing on walkable ground at the end of the last Move.
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    std::uint32_t collisionFlags() const { return flags_; }
    // How far the last Move really went, world units.
    const Vec3& lastMotion() const { return lastMotion_; }

    ShapeSize SizeFor(const Vec3& lossyScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    std::uint32_t flags_ = kCollidedNone;
    Vec3 lastMotion_{0.0f};
};

} // namespace heft
