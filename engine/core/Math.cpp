/*
 * Rotation, angle, interpolation and colour helpers without shared state. Euler and EulerAngles
 * are a pair and must keep the same axis order; the angle results pass through Wrap360.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace heft::Math {

Quat Euler(const Vec3& degrees) {
    const Vec3 r = degrees * kDeg2Rad;
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
    // fmod keeps the sign, so -90 becomes 270 after the addition. A tiny negative such as -1e-9
    // rounds up to exactly 360 there, and the last check turns it into 0.
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}
} // namespace

Vec3 EulerAngles(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const Mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element equals -sin(x). Near ±1, cos(x) vanishes and both atan2 calls below would get
    // arguments close to zero, hence the separate branch.
    const float r12 = m[2][1];
    float x, y, z;
    if (std::abs(r12) < 0.99999f) {
        x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        x = r12 < 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Vec3(Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    // A forward with almost no length has no direction, so the result is the identity (glm takes w
    // first).
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Forward is parallel to up: pick any perpendicular right.
        right = glm::cross(std::abs(f.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
    }
    right = glm::normalize(right);
    const Vec3 u = glm::cross(f, right);
    Mat3 m;
    m[0] = right;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    const float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Vec4 HermiteBasis(float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 the weights are (1, 0, 0, 0), at u = 0.5 (0.5, 0.125, 0.5, -0.125), and at u = 1
    // (0, 0, 1, 0).
    return Vec4(2 * u3 - 3 * u2 + 1, u3 - 2 * u2 + u, -2 * u3 + 3 * u2, u3 - u2);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float d = Wrap360(target - current);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float len = glm::length(v);
    return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

Color LerpColor(const Color& a, const Color& b, float t) {
    return glm::mix(a, b, Clamp01(t));
}

Color Hex(unsigned rgb) {
    return Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f);
}

} // namespace heft::Math
