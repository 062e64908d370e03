#pragma once
// Starting tweens: each call starts one tween at once (it first moves on the next frame) and
// returns its handle for the chained settings of TweenOptions. Durations and delays are in
// seconds (game time unless SetUpdate(Clock::Real)); angles in degrees; the start value is
// read from the target when the tween starts, after its delay.
//
//   Tweens::LocalRotate(model, Vec3(0, -1080, 0), 0.6f, RotateMode::FullAngle)
//       .OnComplete([this] { anim->SetTrigger("Land"); });
//   Tweens::Jump(item, landing, 5.0f, 1, 0.2f).SetEase(Ease::Linear).OnComplete(...);
//   Tweens::To(engine(), getter, setter, Color(1, 0, 0, 1), 0.3f, material).SetEase(Ease::InFlash);
//   Tweens::Kill(engine(), &transform);
//
// Transform tweens target their transform (Kill(engine, &transform)), run on the tween system of
// the transform's engine and die with its object. Other targets plug in through To(engine,
// getter, setter, end, duration, target); each engine module declares the helpers for its own
// targets in this namespace: UI faders, rectangles, images and graphics in engine/ui/UiTweens.h,
// renderers and materials in engine/render/MaterialTweens.h. Calls that name no object name the
// engine whose tween system they use.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace heft {

class Engine;
class Transform;

// Shortest: the rotation turns the short way to the target (a quaternion slerp). FullAngle:
// every Euler degree is turned, so (0, -1080, 0) makes three whole turns.
enum class RotateMode { Shortest, FullAngle };

template <typename T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4>;

namespace Tweens {

Tween Move(Transform& transform, const Vec3& end, float duration);
Tween LocalMove(Transform& transform, const Vec3& end, float duration);
// World-space hops to `end`: the eased straight path plus `hops` parabolas of `height` each,
// timed on the plain (uneased) clock so each hop peaks at its middle.
Tween Jump(Transform& transform, const Vec3& end, float height, int hops, float duration);
Tween Scale(Transform& transform, const Vec3& end, float duration);
Tween Scale(Transform& transform, float end, float duration);
// To world (Rotate) or local (LocalRotate) Euler angles in degrees.
Tween Rotate(Transform& transform, const Vec3& endDegrees, float duration,
             RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& transform, const Vec3& endDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
// Shakes about the local value and comes back to it: `vibrato` swings per second, each swing
// up to `strength` (units or degrees per axis), turned off the shake's axis by up to
// `randomness` degrees (0..180), shrinking to nothing by the end when `fadeOut`.
Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// Any float, Vec2, Vec3 or Color (Vec4): the value comes from `getter` when the tween starts
// and goes to `setter` every frame. `target` is what Kill(engine, target) matches; use SetLink
// for the object whose destruction must end the tween.
template <TweenValue T>
Tween To(Engine& engine, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, const T& end, float duration,
         const void* target = nullptr);

TweenSequence Sequence(Engine& engine);

// Kills every tween of `engine` whose target is `target` (see TweenManager::KillTarget); the
// count killed.
int Kill(Engine& engine, const void* target, bool complete = false);
bool IsTweening(const Engine& engine, const void* target);

} // namespace Tweens
} // namespace heft
