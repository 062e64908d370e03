#pragma once
// Easing functions: each maps a tween's time fraction t (0..1) to its value fraction, which
// may leave 0..1 on the way (back, elastic) but starts at 0 and ends at 1 (flash eases with an
// even flash count end back at 1 - power). Out-quad is every tween's default.
//
// Families come in, out and in-out forms: "in" starts slowly, "out" is the mirror image
// (1 - in(1 - t)), "in-out" runs "in" over the first half and "out" over the second.

#include <optional>
#include <string_view>

namespace heft {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    // Flashes: the value runs to the end and back `count` times, each run a straight line
    // (Flash) or shaped like in-, out- or in-out-quad. Odd counts end on the end value.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// An ease with its two shape parameters, whose meaning depends on the family:
// - back: a = overshoot (1.70158 by default, 0 = none); b unused
// - elastic: a = amplitude (at least 1, default 1), b = period as a fraction of the tween (0.3)
// - flash: a = flash count (rounded, at least 1, default 1), b = power (0..1, default 1): how
//   far each return swings back towards the start
struct Easing {
    Ease kind = Ease::OutQuad;
    float a = 0;
    float b = 0;

    // The ease with its family's default parameters.
    static Easing Of(Ease kind);
    float Evaluate(float t) const;
};

// The ease named as in the enumeration ("OutBounce"); nothing for an unknown name. Content
// names eases this way.
std::optional<Ease> ParseEase(std::string_view name);

} // namespace heft
