/*
 * Evaluates eases and finds them by name, without any mutable state. Evaluate clamps the time,
 * then either hands a flash to FlashEase or splits the enumeration value by arithmetic into a
 * family and a form. Shaped derives the out and in-out forms from In, so a new family needs only
 * its "in" curve there. The arithmetic ties the order of Ease to that of Family and Form, and they
 * must change together.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace heft {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDefaultOvershoot = 1.70158f;

// Evaluate casts a number to this type, so the order must follow the groups of three in Ease.
enum class Family { Quad, Cubic, Sine, Back, Bounce, Elastic };
enum class Form { In, Out, InOut };

// Four parabolas that meet at height 1. As n equals d squared, the first reaches 1 at t = 1 / d;
// the next three dip to 0.75, 0.9375 and 0.984375, each dip a quarter as deep as the one before.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The "in" form of a family; the other forms are built from it.
float In(Family family, float t, float a, float b) {
    switch (family) {
    case Family::Quad:
        return t * t;
    case Family::Cubic:
        return t * t * t;
    case Family::Sine:
        return 1.0f - std::cos(t * kPi / 2);
    case Family::Back:
        // Negative while t is below a / (a + 1), about 0.63 with the default overshoot, and 1 at t
        // = 1 whatever a is.
        return t * t * ((a + 1.0f) * t - a);
    case Family::Bounce:
        return 1.0f - OutBounce(1.0f - t);
    case Family::Elastic: {
        // The ends are returned exactly, since the decaying power of two never reaches zero by
        // itself.
        if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
        // An amplitude below 1 would put 1 / amplitude outside the domain of asin. The shift makes
        // the sine equal -1 / amplitude at u = 0, so the curve arrives at exactly 1.
        const float amplitude = std::max(a, 1.0f);
        const float period = b > 0 ? b : 0.3f;
        const float shift = period / (2 * kPi) * std::asin(1.0f / amplitude);
        const float u = t - 1.0f;
        return -amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * 2 * kPi / period);
    }
    }
    return t;
}

float Shaped(Family family, Form form, float t, float a, float b) {
    switch (form) {
    case Form::In:
        return In(family, t, a, b);
    case Form::Out:
        return 1.0f - In(family, 1.0f - t, a, b);
    case Form::InOut:
        // Each half is a curve at double speed and half height. For quad, t = 0.25 gives 0.125 and
        // t = 0.75 gives 0.875.
        return t < 0.5f ? In(family, 2 * t, a, b) / 2 : 1.0f - In(family, 2 - 2 * t, a, b) / 2;
    }
    return t;
}

// Runs of a flash: up, down, up... `shape` bends each run.
float FlashEase(Ease kind, float t, float count, float power) {
    const int n = std::max(1, static_cast<int>(std::lround(count)));
    const float p = std::clamp(power, 0.0f, 1.0f);
    const float u = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
    // At t = 1, u equals n; the limit keeps it in the last run with f = 1 instead of starting
    // another run.
    const int run = std::min(static_cast<int>(u), n - 1);
    const float f = u - static_cast<float>(run);
    float s = f;
    if (kind == Ease::InFlash) s = f * f;
    if (kind == Ease::OutFlash) s = f * (2 - f);
    if (kind == Ease::InOutFlash) s = Shaped(Family::Quad, Form::InOut, f, 0, 0);
    // Odd runs fall from 1 to 1 - p, and the even runs after them rise from there. With count 3,
    // power 0.5 and t = 0.5, u is 1.5, so run 1 is half done and a plain flash gives 0.75.
    if (run % 2 == 1) return 1.0f - p * s;
    const float low = run == 0 ? 0.0f : 1.0f - p;
    return low + (1.0f - low) * s;
}

struct Named {
    std::string_view name;
    Ease ease;
};

// ParseEase searches this table, so an ease without an entry here cannot be named by content.
constexpr std::array kNames{
    Named{"Linear", Ease::Linear},
    Named{"InQuad", Ease::InQuad},
    Named{"OutQuad", Ease::OutQuad},
    Named{"InOutQuad", Ease::InOutQuad},
    Named{"InCubic", Ease::InCubic},
    Named{"OutCubic", Ease::OutCubic},
    Named{"InOutCubic", Ease::InOutCubic},
    Named{"InSine", Ease::InSine},
    Named{"OutSine", Ease::OutSine},
    Named{"InOutSine", Ease::InOutSine},
    Named{"InBack", Ease::InBack},
    Named{"OutBack", Ease::OutBack},
    Named{"InOutBack", Ease::InOutBack},
    Named{"InBounce", Ease::InBounce},
    Named{"OutBounce", Ease::OutBounce},
    Named{"InOutBounce", Ease::InOutBounce},
    Named{"InElastic", Ease::InElastic},
    Named{"OutElastic", Ease::OutElastic},
    Named{"InOutElastic", Ease::InOutElastic},
    Named{"Flash", Ease::Flash},
    Named{"InFlash", Ease::InFlash},
    Named{"OutFlash", Ease::OutFlash},
    Named{"InOutFlash", Ease::InOutFlash},
};

} // namespace

// An Easing filled in by hand keeps a and b at 0 instead: a back ease then has no overshoot and is
// a plain cubic.
Easing Easing::Of(Ease kind) {
    switch (kind) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
        return Easing{kind, kDefaultOvershoot, 0};
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Easing{kind, 1.0f, 0.3f};
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return Easing{kind, 1.0f, 1.0f};
    default:
        return Easing{kind, 0, 0};
    }
}

float Easing::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    if (kind == Ease::Linear) return t;
    // Catches all four flashes in one test, which holds only while they stay last in the
    // enumeration.
    if (kind >= Ease::Flash) return FlashEase(kind, t, a, b);
    // Every family but flash holds three forms in enumeration order: in, out, in-out.
    const int index = static_cast<int>(kind) - static_cast<int>(Ease::InQuad);
    // OutCubic has index 4: 4 / 3 = 1 is Cubic and 4 % 3 = 1 is Out.
    const auto family = static_cast<Family>(index / 3);
    const auto form = static_cast<Form>(index % 3);
    return Shaped(family, form, t, a, b);
}

// The match is exact, including upper and lower case.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const Named& n : kNames)
        if (n.name == name) return n.ease;
    return std::nullopt;
}

} // namespace heft
