/*
 * Tests a placed ball, box or capsule against a ball or a ray without calling Bullet. Each ray
 * helper returns the entry distance, or -1 for a miss or a start inside, and expects a unit
 * direction. Capsules are handled as a segment with a radius, so both queries share Segment and
 * ClosestOnSegment.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace heft {

namespace {

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < 1e-12f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Entry distance of a ray into a ball; negative on a miss or when the origin is inside.
float RaySphere(const Vec3& origin, const Vec3& dir, const Vec3& centre, float radius) {
    const Vec3 m = origin - centre;
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0) return -1; // starts inside
    const float b = glm::dot(m, dir);
    if (b > 0) return -1; // points away
    // Solves t^2 + 2bt + c = 0 for the nearer root. From 5 units before a ball of radius 2: b =
    // -5, c = 21, disc = 4, so t = 5 - 2 = 3.
    const float disc = b * b - c;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

float RayBox(const Vec3& origin, const Vec3& dir, const WorldShape& s, Vec3& normal) {
    // Turns the ray into the box's own frame, where the faces are axis-aligned; rotation keeps
    // lengths, so t stays a world distance.
    const Quat inv = glm::inverse(s.rotation);
    const Vec3 o = inv * (origin - s.position);
    const Vec3 d = inv * dir;
    const Vec3& h = s.size.halfExtents;
    if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return -1;
    float tEnter = -1e30f;
    float tExit = 1e30f;
    int enterAxis = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: outside them is a miss, between them the axis sets no
        // limit.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) return -1;
            continue;
        }
        float t0 = (-h[i] - o[i]) / d[i];
        float t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is in the box only once it is between all three pairs of faces, so the latest
        // entry counts and its axis gives the face hit. At o.x = -4, d.x = 1, h.x = 1 the x pair
        // spans t = 3 to 5.
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return -1;
    }
    if (tEnter < 0) return -1;
    Vec3 n(0.0f);
    n[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    normal = s.rotation * n;
    return tEnter;
}

// A capsule is the set of points within `radius` of its segment: the ray enters either through
// the cylinder's side or through one of the cap balls.
float RayCapsule(const Vec3& origin, const Vec3& dir, const WorldShape& s, Vec3& normal) {
    Vec3 a, b;
    s.Segment(a, b);
    const float r = s.size.radius;
    const Vec3 startClosest = ClosestOnSegment(a, b, origin);
    if (glm::dot(origin - startClosest, origin - startClosest) <= r * r) return -1;
    float best = -1;
    const Vec3 axis = b - a;
    const float axisLen = glm::length(axis);
    if (axisLen > 1e-6f) {
        const Vec3 u = axis / axisLen;
        const Vec3 m = origin - a;
        // Dropping the parts along the axis leaves a flat problem: a ray against a circle of
        // radius r.
        const Vec3 dPerp = dir - u * glm::dot(dir, u);
        const Vec3 mPerp = m - u * glm::dot(m, u);
        const float qa = glm::dot(dPerp, dPerp);
        const float qb = glm::dot(mPerp, dPerp);
        const float qc = glm::dot(mPerp, mPerp) - r * r;
        const float disc = qb * qb - qa * qc;
        // A ray along the axis has qa near zero and can only enter through a cap.
        if (qa > 1e-12f && disc >= 0) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float along = glm::dot(m + dir * t, u);
            if (t >= 0 && along >= 0 && along <= axisLen) best = t;
        }
    }
    for (const Vec3& cap : {a, b}) {
        const float t = RaySphere(origin, dir, cap, r);
        if (t >= 0 && (best < 0 || t < best)) best = t;
    }
    if (best >= 0) {
        const Vec3 p = origin + dir * best;
        normal = glm::normalize(p - ClosestOnSegment(a, b, p));
    }
    return best;
}

} // namespace

void WorldShape::Segment(Vec3& a, Vec3& b) const {
    Vec3 local(0.0f);
    local[size.axis] = size.halfSegment;
    const Vec3 offset = rotation * local;
    a = position - offset;
    b = position + offset;
}

bool WorldShape::OverlapsSphere(const Vec3& centre, float radius) const {
    switch (size.kind) {
    case ShapeKind::Sphere: {
        const float reach = radius + size.radius;
        const Vec3 d = centre - position;
        return glm::dot(d, d) <= reach * reach;
    }
    case ShapeKind::Box: {
        const Vec3 local = glm::inverse(rotation) * (centre - position);
        // Clamping gives the box point nearest the centre, which is the centre itself when it lies
        // inside, so the distance is then zero.
        const Vec3 closest = glm::clamp(local, -size.halfExtents, size.halfExtents);
        const Vec3 d = local - closest;
        return glm::dot(d, d) <= radius * radius;
    }
    case ShapeKind::Capsule: {
        Vec3 a, b;
        Segment(a, b);
        const float reach = radius + size.radius;
        const Vec3 d = centre - ClosestOnSegment(a, b, centre);
        return glm::dot(d, d) <= reach * reach;
    }
    }
    return false;
}

float WorldShape::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& normal) const {
    float t = -1;
    switch (size.kind) {
    case ShapeKind::Sphere:
        t = RaySphere(origin, direction, position, size.radius);
        if (t >= 0) normal = glm::normalize(origin + direction * t - position);
        break;
    case ShapeKind::Box:
        t = RayBox(origin, direction, *this, normal);
        break;
    case ShapeKind::Capsule:
        t = RayCapsule(origin, direction, *this, normal);
        break;
    }
    // The -1 of a miss passes through here. The normal may be written even for a hit beyond the
    // limit, so it counts only when the result is not negative.
    return t <= maxDistance ? t : -1;
}

} // namespace heft
