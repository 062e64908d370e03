#pragma once
// What PhysicsSystem::Raycast reports about the collider a ray hit, and how far a ray reaches.

#include "engine/core/Math.h"

namespace heft {

class Collider;
class GameObject;
class Rigidbody;

// Rays longer than this are cut to it (world units).
inline constexpr float kMaxRayDistance = 100000.0f;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr; // the hit collider's body, or nullptr
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // unit surface normal at the hit point
    float distance = 0; // from the ray's origin, world units
};

} // namespace heft
