#pragma once
// Small fixed-size curves for particle settings: a random range, a colour palette, a colour
// gradient and a float curve over a particle's life (t = 0 at birth, 1 at death). Fixed arrays
// so that evaluating them per particle never allocates.

#include "engine/core/Math.h"

#include <array>

namespace heft {

// A value picked uniformly between min and max for each particle.
struct RandomRange {
    float min = 1.0f;
    float max = 1.0f;
    float Lerp(float t01) const { return min + (max - min) * t01; }
};

// Up to six colours; each particle takes one of them, picked uniformly (confetti). Empty: the
// particle's colour comes from the start colour range instead.
struct ColorPalette {
    std::array<Color, 6> colors{};
    int count = 0;

    void Set(std::initializer_list<Color> list) {
        count = 0;
        for (const Color& c : list)
            if (count < static_cast<int>(colors.size())) colors[static_cast<std::size_t>(count++)] = c;
    }
    // The colour at `t01` (0..1) across the palette.
    Color Pick(float t01) const {
        const int i = static_cast<int>(t01 * static_cast<float>(count));
        return colors[static_cast<std::size_t>(i < count ? i : count - 1)];
    }
};

// Up to four keys, sorted by time in 0..1; between keys the values blend linearly, outside
// them the nearest key holds.
template <typename T>
struct LifeCurve {
    struct Key {
        float time;
        T value;
    };
    std::array<Key, 4> keys{};
    int count = 0;

    LifeCurve() = default;
    LifeCurve(const T& start, const T& end) : keys{{{0, start}, {1, end}}}, count(2) {}

    void Set(std::initializer_list<Key> list) {
        count = 0;
        for (const Key& k : list)
            if (count < static_cast<int>(keys.size())) keys[static_cast<std::size_t>(count++)] = k;
    }
    T Evaluate(float t) const {
        if (count == 0) return T(1.0f);
        if (t <= keys[0].time) return keys[0].value;
        for (int i = 1; i < count; ++i) {
            const Key& a = keys[static_cast<std::size_t>(i - 1)];
            const Key& b = keys[static_cast<std::size_t>(i)];
            if (t <= b.time) {
                const float span = b.time - a.time;
                const float f = span > 0 ? (t - a.time) / span : 1.0f;
                return a.value + (b.value - a.value) * f;
            }
        }
        return keys[static_cast<std::size_t>(count - 1)].value;
    }
};

using Gradient = LifeCurve<Color>;
using FloatCurve = LifeCurve<float>;

} // namespace heft
