#pragma once
// Starting tweens: each call starts one tween at once (it first moves on the next frame) and
// returns its handle for the chained settings of TweenOptions. Durations and delays are in
// seconds (game time unless SetUpdate(Clock::Real)); angles in degrees; the start value is
// read from the target when the tween starts, after its delay.
//
//   Tweens::LocalRotate(model, Vec3(0, -1080, 0), 0.6f, RotateMode::FullAngle)
//       .OnComplete([this] { anim->SetTrigger("move"); });
//   Tweens::Jump(weight, landing, 5.0f, 1, 0.2f).SetEase(Ease::Linear).OnComplete(...);
//   Tweens::To(getter, setter, Color(1, 0, 0, 1), 0.3f, material).SetEase(Ease::InFlash);
//   Tweens::Kill(&transform);
//
// Transform tweens target their transform (Kill(&transform)) and die with its object. Other
// targets plug in through To(getter, setter, end, duration, target); the helpers below do that
// for any class with the named accessors (UI faders, rectangles, images, materials), and link
// to the object when the class is a component.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace heft {

class Transform;

// Shortest: the rotation turns the short way to the target (a quaternion slerp). FullAngle:
// every Euler degree is turned, so (0, -1080, 0) makes three whole turns.
enum class RotateMode { Shortest, FullAngle };

template <typename T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4>;

// Accessors the helpers look for.
template <typename T>
concept FaderTarget = requires(T& t, float v) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(v);
};
template <typename T>
concept ColorTarget = requires(T& t, const Color& c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <typename T>
concept AnchoredTarget = requires(T& t, const Vec2& p) {
    { t.anchoredPosition() } -> std::convertible_to<Vec2>;
    t.SetAnchoredPosition(p);
};
template <typename T>
concept FillTarget = requires(T& t, float v) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(v);
};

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
// and goes to `setter` every frame. `target` is what Kill(target) matches; use SetLink for the
// object whose destruction must end the tween.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         const T& end, float duration, const void* target = nullptr);

// --- Accessor-based targets (they target the object passed) ---
template <FaderTarget F>
Tween Fade(F& fader, float alpha, float duration);
template <ColorTarget C>
Tween ColorTo(C& target, const Color& end, float duration);
template <AnchoredTarget R>
Tween AnchorPos(R& rect, const Vec2& end, float duration);
template <AnchoredTarget R>
Tween AnchorPosX(R& rect, float x, float duration);
template <AnchoredTarget R>
Tween AnchorPosY(R& rect, float y, float duration);
template <FillTarget I>
Tween Fill(I& image, float amount, float duration);

TweenSequence Sequence();

// Kills every tween whose target is `target` (see TweenManager::KillTarget); the count killed.
int Kill(const void* target, bool complete = false);
bool IsTweening(const void* target);

// --- Template definitions ---

namespace detail {
template <typename T>
Tween Linked(Tween tween, T& target) {
    if constexpr (std::is_base_of_v<Component, T>) tween.SetLink(target.gameObject());
    return tween;
}
} // namespace detail

template <FaderTarget F>
Tween Fade(F& fader, float alpha, float duration) {
    F* f = &fader;
    return detail::Linked(To<float>([f] { return static_cast<float>(f->alpha()); },
                                    [f](float v) { f->SetAlpha(v); }, alpha, duration, f),
                          fader);
}

template <ColorTarget C>
Tween ColorTo(C& target, const Color& end, float duration) {
    C* c = &target;
    return detail::Linked(To<Vec4>([c] { return static_cast<Color>(c->color()); },
                                   [c](Vec4 v) { c->SetColor(v); }, end, duration, c),
                          target);
}

template <AnchoredTarget R>
Tween AnchorPos(R& rect, const Vec2& end, float duration) {
    R* r = &rect;
    return detail::Linked(To<Vec2>([r] { return static_cast<Vec2>(r->anchoredPosition()); },
                                   [r](Vec2 v) { r->SetAnchoredPosition(v); }, end, duration, r),
                          rect);
}

template <AnchoredTarget R>
Tween AnchorPosX(R& rect, float x, float duration) {
    R* r = &rect;
    return detail::Linked(
        To<float>(
            [r] { return static_cast<Vec2>(r->anchoredPosition()).x; },
            [r](float v) { r->SetAnchoredPosition(Vec2(v, static_cast<Vec2>(r->anchoredPosition()).y)); }, x,
            duration, r),
        rect);
}

template <AnchoredTarget R>
Tween AnchorPosY(R& rect, float y, float duration) {
    R* r = &rect;
    return detail::Linked(
        To<float>(
            [r] { return static_cast<Vec2>(r->anchoredPosition()).y; },
            [r](float v) { r->SetAnchoredPosition(Vec2(static_cast<Vec2>(r->anchoredPosition()).x, v)); }, y,
            duration, r),
        rect);
}

template <FillTarget I>
Tween Fill(I& image, float amount, float duration) {
    I* i = &image;
    return detail::Linked(To<float>([i] { return static_cast<float>(i->fillAmount()); },
                                    [i](float v) { i->SetFillAmount(v); }, amount, duration, i),
                          image);
}

} // namespace Tweens
} // namespace heft
