#pragma once
// Internal to engine/physics: one Move of a character controller, done with Bullet's convex
// sweeps and contact tests. In order: push the capsule out of anything it overlaps, lift it by
// the step height (only when it stood on the ground and walks), slide the horizontal motion along
// what it meets, then go down by the lift plus the fall and land on walkable ground; a lift that
// does not end on walkable ground is undone and the motion tried again without it. The capsule
// keeps `skinWidth` from surfaces. Touched colliders are gathered for the reports, at most
// kMaxTouches per Move, in the order they were met.

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

#include <array>
#include <cstdint>
#include <span>

namespace heft {

class BulletWorld;
class CharacterController;
class Collider;

class ControllerMover {
public:
    static constexpr int kMaxTouches = 16;

    struct Touch {
        Collider* collider;
        Vec3 point;
        Vec3 normal;
        Vec3 direction;  // of the motion that met it
        float remaining; // of that motion, world units
    };

    ControllerMover(CharacterController& controller, BulletWorld& world, LayerMask mask);

    // Moves the capsule's centre from where physics has it; returns CollisionFlags bits.
    std::uint32_t Move(const Vec3& motion, Vec3& centre);
    std::span<const Touch> touches() const {
        return {touches_.data(), static_cast<std::size_t>(touchCount_)};
    }

private:
    struct Hit {
        Collider* collider = nullptr; // nullptr: nothing in the way
        float distance = 0;           // along the motion
        Vec3 normal{0.0f};
        Vec3 point{0.0f};
    };

    // One try at the motion from `start`, lifting by `step` first.
    std::uint32_t Pass(const Vec3& start, const Vec3& motion, float step, Vec3& centre);
    Hit Sweep(const Vec3& from, const Vec3& motion) const;
    Vec3 Depenetrate(Vec3 centre);
    Vec3 Lift(Vec3 centre, float height, float& climbed, std::uint32_t& flags);
    // One sweep of `motion` from `centre`: moves to the first contact (keeping the skin) and
    // records it, or makes the whole motion when nothing is in the way.
    struct Advance {
        Hit hit;
        Vec3 direction{0.0f};
        Vec3 left{0.0f}; // the part of the motion not made
    };
    Advance AdvanceToContact(Vec3& centre, const Vec3& motion);
    Vec3 Slide(Vec3 centre, const Vec3& motion, std::uint32_t& flags);
    Vec3 Descend(Vec3 centre, float depth, std::uint32_t& flags);
    bool Walkable(const Vec3& normal) const;
    void Record(const Hit& hit, const Vec3& direction, float remaining);

    CharacterController& controller_;
    BulletWorld& world_;
    LayerMask mask_;
    float skin_;
    float minWalkableNormalY_;
    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
};

} // namespace heft
