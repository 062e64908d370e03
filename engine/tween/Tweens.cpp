/*
 * Turns each call into a start request on the engine's TweenManager: the end value is packed into
 * one Vec4, extra settings into another, and the kind decides how both are read back. Transform
 * calls go through StartOn, which finds the engine from the transform's object, while To hands
 * over a getter and a setter. Without a manager the starting calls log an error and return an
 * empty handle, whereas Kill and IsTweening quietly report nothing.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace heft::Tweens {

namespace {

TweenManager* Manager(const Engine& engine) {
    TweenManager* m = engine.GetSystem<TweenManager>();
    if (!m) Log::Error("a tween was started without a tween system; add TweenManager to the engine");
    return m;
}

Tween StartOn(TweenKind kind, Transform& transform, const Vec4& end, float duration,
              const Vec4& param = Vec4(0.0f)) {
    TweenManager* m = Manager(transform.gameObject().engine());
    return m ? Tween(m, m->StartTransform(kind, transform, end, duration, param)) : Tween();
}

// Stored as x, y, z, w, the order ToQuat in TweenValues.cpp reads back; Quat's own constructor
// takes w first.
Vec4 QuatValue(const Vec3& degrees) {
    const Quat q = Math::Euler(degrees);
    return Vec4(q.x, q.y, q.z, q.w);
}

// Laid out as the shake code reads it: x swings per second, y degrees, z above 0.5 for fading. A
// vibrato of 10 over 0.5 s gives lround(5) + 1 = 6 steps.
Vec4 ShakeParam(int vibrato, float randomness, bool fadeOut) {
    return Vec4(static_cast<float>(std::max(1, vibrato)), randomness, fadeOut ? 1.0f : 0.0f, 0.0f);
}

// Unused components are zero, as in ReadAccess, so start and end blend in the same layout.
template <typename T>
Vec4 Widen(const T& v) {
    if constexpr (std::is_same_v<T, float>)
        return Vec4(v, 0, 0, 0);
    else if constexpr (std::is_same_v<T, Vec2>)
        return Vec4(v, 0, 0);
    else if constexpr (std::is_same_v<T, Vec3>)
        return Vec4(v, 0);
    else
        return v;
}

} // namespace

Tween Move(Transform& transform, const Vec3& end, float duration) {
    return StartOn(TweenKind::Position, transform, Vec4(end, 0), duration);
}

Tween LocalMove(Transform& transform, const Vec3& end, float duration) {
    return StartOn(TweenKind::LocalPosition, transform, Vec4(end, 0), duration);
}

Tween Jump(Transform& transform, const Vec3& end, float height, int hops, float duration) {
    // HopHeight reads x as the height and y as the hop count. With 2 hops of height 5, t = 0.25 is
    // the middle of the first hop and lifts by 5.
    const Vec4 param(height, static_cast<float>(std::max(1, hops)), 0, 0);
    return StartOn(TweenKind::Jump, transform, Vec4(end, 0), duration, param);
}

Tween Scale(Transform& transform, const Vec3& end, float duration) {
    return StartOn(TweenKind::LocalScale, transform, Vec4(end, 0), duration);
}

Tween Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vec3(end), duration);
}

Tween Rotate(Transform& transform, const Vec3& endDegrees, float duration, RotateMode mode) {
    // Euler degrees blend as plain numbers, so -1080 stays three turns; as a quaternion it would
    // be no turn at all.
    if (mode == RotateMode::FullAngle)
        return StartOn(TweenKind::EulerRotation, transform, Vec4(endDegrees, 0), duration);
    return StartOn(TweenKind::Rotation, transform, QuatValue(endDegrees), duration);
}

Tween LocalRotate(Transform& transform, const Vec3& endDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::FullAngle)
        return StartOn(TweenKind::LocalEulerRotation, transform, Vec4(endDegrees, 0), duration);
    return StartOn(TweenKind::LocalRotation, transform, QuatValue(endDegrees), duration);
}

Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    // The strength travels in the end slot, where ShakePoint reads it; an axis with zero strength
    // stays still.
    return StartOn(TweenKind::ShakePosition, transform, Vec4(strength, 0), duration,
                   ShakeParam(vibrato, randomness, fadeOut));
}

Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    return StartOn(TweenKind::ShakeRotation, transform, Vec4(strength, 0), duration,
                   ShakeParam(vibrato, randomness, fadeOut));
}

// type_identity_t keeps the getter and setter out of deduction, so T comes from `end` alone and
// lambdas can be passed directly.
template <TweenValue T>
Tween To(Engine& engine, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, const T& end, float duration,
         const void* target) {
    TweenManager* m = Manager(engine);
    if (!m) return Tween();
    // Refused here because calling an empty std::function throws, which would otherwise happen
    // only once the tween runs.
    if (!getter || !setter) {
        Log::Error("a value tween needs both a getter and a setter; none was started");
        return Tween();
    }
    TweenAccess access = ValueAccess<T>{std::move(getter), std::move(setter)};
    return Tween(m, m->StartValue(std::move(access), Widen(end), duration, target));
}

// The template's body is in this source file, so each type TweenValue admits must be instantiated
// here or its callers fail to link.
template Tween To<float>(Engine&, std::function<float()>, std::function<void(float)>, const float&, float,
                         const void*);
template Tween To<Vec2>(Engine&, std::function<Vec2()>, std::function<void(Vec2)>, const Vec2&, float,
                        const void*);
template Tween To<Vec3>(Engine&, std::function<Vec3()>, std::function<void(Vec3)>, const Vec3&, float,
                        const void*);
template Tween To<Vec4>(Engine&, std::function<Vec4()>, std::function<void(Vec4)>, const Vec4&, float,
                        const void*);

TweenSequence Sequence(Engine& engine) {
    TweenManager* m = Manager(engine);
    return m ? TweenSequence(m, m->StartSequence()) : TweenSequence();
}

int Kill(Engine& engine, const void* target, bool complete) {
    TweenManager* m = engine.GetSystem<TweenManager>();
    return m ? m->KillTarget(target, complete) : 0;
}

bool IsTweening(const Engine& engine, const void* target) {
    const TweenManager* m = engine.GetSystem<TweenManager>();
    return m && m->IsTweening(target);
}

} // namespace heft::Tweens
