#include "engine/tween/TweenValues.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace heft {

namespace {

Quat ToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}

Vec4 FromQuat(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

Vec4 ReadAccess(const TweenAccess& access) {
    if (auto* a = std::get_if<ValueAccess<float>>(&access)) return Vec4(a->get(), 0, 0, 0);
    if (auto* a = std::get_if<ValueAccess<Vec2>>(&access)) return Vec4(a->get(), 0, 0);
    if (auto* a = std::get_if<ValueAccess<Vec3>>(&access)) return Vec4(a->get(), 0);
    if (auto* a = std::get_if<ValueAccess<Vec4>>(&access)) return a->get();
    return Vec4(0.0f);
}

void WriteAccess(const TweenAccess& access, const Vec4& v) {
    if (auto* a = std::get_if<ValueAccess<float>>(&access))
        a->set(v.x);
    else if (auto* a2 = std::get_if<ValueAccess<Vec2>>(&access))
        a2->set(Vec2(v));
    else if (auto* a3 = std::get_if<ValueAccess<Vec3>>(&access))
        a3->set(Vec3(v));
    else if (auto* a4 = std::get_if<ValueAccess<Vec4>>(&access))
        a4->set(v);
}

// A float in [-1, 1) from (seed, step, channel): a small integer hash, so any step of a shake
// can be recomputed without keeping state (sequences jump around their time line).
float Noise(std::uint32_t seed, std::uint32_t step, std::uint32_t channel) {
    std::uint32_t h = seed ^ (step * 0x9E3779B1u) ^ (channel * 0x85EBCA77u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// The offset of a shake at step k of n: alternating sides of one random axis, each swing
// turned off that axis by up to `randomness` degrees (as a blend towards a random direction),
// shrinking to nothing by the end when fading; steps 0 and n are the rest position. Directions
// stay on the axes the strength uses, so a shake about z alone swings at full strength.
Vec3 ShakePoint(const TweenRecord& r, int k, int n) {
    if (k <= 0 || k >= n) return Vec3(0.0f);
    const Vec3 strength(r.end);
    const Vec3 used(strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f,
                    strength.z != 0 ? 1.0f : 0.0f);
    const auto step = static_cast<std::uint32_t>(k);
    Vec3 axis = Vec3(Noise(r.seed, 0, 0), Noise(r.seed, 0, 1), Noise(r.seed, 0, 2)) * used;
    if (glm::dot(axis, axis) < 1e-6f) axis = used;
    if (glm::dot(axis, axis) < 1e-6f) return Vec3(0.0f); // no strength at all
    axis = glm::normalize(axis) * (k % 2 == 0 ? 1.0f : -1.0f);
    const Vec3 wander = Vec3(Noise(r.seed, step, 0), Noise(r.seed, step, 1), Noise(r.seed, step, 2)) * used;
    const float blend = std::clamp(r.param.y / 180.0f, 0.0f, 1.0f);
    Vec3 dir = glm::mix(axis, wander, blend);
    dir = glm::dot(dir, dir) > 1e-6f ? glm::normalize(dir) : axis;
    const float fade = r.param.z > 0.5f ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
    return dir * strength * fade;
}

// Vibrato = swings per second of the shake.
Vec3 ShakeOffset(const TweenRecord& r, float t) {
    const int n = std::max(2, static_cast<int>(std::lround(r.param.x * r.duration)) + 1);
    const float u = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
    const int k = std::min(static_cast<int>(u), n - 1);
    return glm::mix(ShakePoint(r, k, n), ShakePoint(r, k + 1, n), u - static_cast<float>(k));
}

// Height of the hops at plain time fraction t: `hops` parabolas, each `height` high at its middle.
float HopHeight(float height, float hops, float t) {
    const float u = std::clamp(t, 0.0f, 1.0f) * std::max(1.0f, std::round(hops));
    const float s = u - std::floor(u);
    return 4.0f * height * s * (1.0f - s);
}

} // namespace

Vec4 ReadTweenValue(const TweenRecord& r, const TweenHooks& hooks) {
    Transform* t = r.transform;
    switch (r.kind) {
    case TweenKind::Position:
    case TweenKind::Jump:
        return Vec4(t->Position(), 0);
    case TweenKind::LocalPosition:
    case TweenKind::ShakePosition:
        return Vec4(t->LocalPosition(), 0);
    case TweenKind::LocalScale:
        return Vec4(t->LocalScale(), 0);
    case TweenKind::Rotation:
        return FromQuat(t->Rotation());
    case TweenKind::LocalRotation:
    case TweenKind::ShakeRotation:
        return FromQuat(t->LocalRotation());
    case TweenKind::EulerRotation:
        return Vec4(t->EulerAngles(), 0);
    case TweenKind::LocalEulerRotation:
        return Vec4(t->LocalEulerAngles(), 0);
    case TweenKind::Value:
        return ReadAccess(hooks.access);
    case TweenKind::Sequence:
    case TweenKind::Callback:
        break;
    }
    return Vec4(0.0f);
}

void WriteTweenValue(const TweenRecord& r, const TweenHooks& hooks, float eased, float t) {
    Transform* tr = r.transform;
    const Vec3 lerped = glm::mix(Vec3(r.start), Vec3(r.end), eased);
    switch (r.kind) {
    case TweenKind::Position:
        tr->SetPosition(lerped);
        break;
    case TweenKind::LocalPosition:
        tr->SetLocalPosition(lerped);
        break;
    case TweenKind::LocalScale:
        tr->SetLocalScale(lerped);
        break;
    case TweenKind::Rotation:
        tr->SetRotation(glm::slerp(ToQuat(r.start), ToQuat(r.end), eased));
        break;
    case TweenKind::LocalRotation:
        tr->SetLocalRotation(glm::slerp(ToQuat(r.start), ToQuat(r.end), eased));
        break;
    case TweenKind::EulerRotation:
        tr->SetRotation(Math::Euler(lerped));
        break;
    case TweenKind::LocalEulerRotation:
        tr->SetLocalRotation(Math::Euler(lerped));
        break;
    case TweenKind::Jump:
        tr->SetPosition(lerped + Vec3(0, HopHeight(r.param.x, r.param.y, t), 0));
        break;
    case TweenKind::ShakePosition:
        tr->SetLocalPosition(Vec3(r.start) + ShakeOffset(r, t));
        break;
    case TweenKind::ShakeRotation:
        tr->SetLocalRotation(ToQuat(r.start) * Math::Euler(ShakeOffset(r, t)));
        break;
    case TweenKind::Value:
        WriteAccess(hooks.access, glm::mix(r.start, r.end, eased));
        break;
    case TweenKind::Sequence:
    case TweenKind::Callback:
        break;
    }
}

} // namespace heft
