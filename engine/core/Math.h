#pragma once
// Vector, quaternion and colour types plus the few angle helpers the engine and the game share.
//
// Conventions (the same everywhere in Heft):
// - World axes: +x right, +y up, +z forward; a transform's forward is its rotation applied to +z.
//   The camera renders this as a left-handed frame, so screen right is world +x when looking
//   along +z.
// - Euler angles are in degrees and apply z first, then x, then y (q = qy * qx * qz).
// - A positive rotation about +y turns +z towards +x.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace heft {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;
using Color = glm::vec4; // linear 0..1 RGBA

namespace Math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Rotation from Euler angles in degrees (z, then x, then y).
Quat Euler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), that Euler() turns back into q.
Vec3 EulerAngles(const Quat& q);
// Rotation whose forward (+z) is `forward` and whose up leans towards `up`.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Unsigned angle between two directions, in degrees (0..180).
float Angle(const Vec3& from, const Vec3& to);

// The cubic Hermite weights at u in [0, 1] of the start value, the start tangent, the end
// value and the end tangent (tangents per unit of u).
Vec4 HermiteBasis(float u);

float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Color LerpColor(const Color& a, const Color& b, float t);
// Colour from 0xRRGGBB (alpha 1).
Color Hex(unsigned rgb);

} // namespace Math
} // namespace heft
