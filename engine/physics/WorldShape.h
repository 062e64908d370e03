#pragma once
// A collider's primitive placed in the world, in world units: what the queries test exactly once
// the broadphase has found a candidate. Colliders refresh it whenever physics syncs them.

#include "engine/core/Math.h"

namespace heft {

enum class ShapeKind { Box, Sphere, Capsule };

// The primitive's size in world units (the object's scale already applied), around its centre.
struct ShapeSize {
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents{0.5f}; // Box
    float radius = 0.5f;    // Sphere, Capsule
    float halfSegment = 0;  // Capsule: half the distance between the two cap centres
    int axis = 1;           // Capsule: 0 x, 1 y, 2 z in the collider's local frame

    bool operator==(const ShapeSize&) const = default;
};

struct WorldShape {
    ShapeSize size;
    Vec3 position{0.0f}; // the primitive's centre
    Quat rotation{1, 0, 0, 0};

    // True when the solid primitive and the solid ball share a point (touching counts).
    bool OverlapsSphere(const Vec3& centre, float radius) const;
    // Distance along `direction` (unit) at which a ray from `origin` enters the primitive, within
    // `maxDistance`; negative when it misses. A ray that starts inside does not hit (as the
    // engine's raycasts never report the collider they start in). `normal` gets the surface normal.
    float Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& normal) const;
    // Capsule: the world end points of its inner segment.
    void Segment(Vec3& a, Vec3& b) const;
};

} // namespace heft
