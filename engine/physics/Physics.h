#pragma once
// Static access to the running physics world, for game code: queries and project settings.
// Both queries go through the broadphase (cost grows with the colliders near the query, not
// with the size of the map), test the primitives exactly, skip switched-off colliders, and
// allocate nothing once warmed up. Results come in collider creation order, so a run is the
// same every time.
//
//   for (Collider* c : Physics::OverlapSphere(conePosition, viewRadius, targetMask)) ...
//   if (Physics::Raycast(origin, direction, distance, obstacleMask)) ...

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

#include <span>

namespace heft {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr; // the hit collider's body, or nullptr
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // unit surface normal at the hit point
    float distance = 0; // from the ray's origin, world units
};

class Physics {
public:
    // Rays longer than this are cut to it (world units).
    static constexpr float kMaxRayDistance = 100000.0f;

    // Every enabled collider on a layer of `mask` that shares a point with the ball. The span
    // lives in a buffer that the next OverlapSphere call reuses: copy it to keep it.
    static std::span<Collider* const> OverlapSphere(const Vec3& centre, float radius,
                                                    LayerMask mask = kAllLayers);
    // The closest enabled collider on `mask` that the ray enters within `maxDistance`; colliders
    // that contain the origin are not hit. `direction` need not be unit length.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxRayDistance,
                        LayerMask mask = kAllLayers);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kMaxRayDistance, LayerMask mask = kAllLayers);

    // Pushes every transform change to physics now instead of at the next fixed step.
    static void SyncTransforms();

    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
    // The project's layer collision matrix (every pair collides by default).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

} // namespace heft
