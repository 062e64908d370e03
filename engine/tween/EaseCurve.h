#pragma once
// An easing curve from key points (content's "curve" fields: a pop-in that overshoots, a
// stamp that lands hard). Time runs 0..1 over the tween; the value is the fraction of the way
// from start to end, which may leave 0..1. Between keys the curve is a cubic Hermite segment
// through the keys' values with their tangents; before the first key and after the last it
// holds the end keys' values.
//
// Keys live inline (at most kMaxKeys), so a curve copies without touching the heap: a tween
// keeps its own copy and never dangles when the curve's owner goes away.

#include "engine/core/Math.h"

#include <array>
#include <initializer_list>
#include <span>

namespace heft {

class EaseCurve {
public:
    static constexpr int kMaxKeys = 8;

    struct Key {
        float time = 0;       // 0..1 of the tween
        float value = 0;      // fraction of the way from start to end
        float inTangent = 0;  // slope arriving at the key (value per unit of time)
        float outTangent = 0; // slope leaving the key
    };

    // The straight line from (0, 0) to (1, 1).
    EaseCurve();
    // Keys with their own tangents, sorted by time here. Keys past kMaxKeys are dropped with
    // an error line.
    explicit EaseCurve(std::span<const Key> keys);
    // Keys through (time, value) points with smooth tangents: each inner key takes the slope
    // between its neighbours, the end keys the slope towards their one neighbour.
    static EaseCurve Smooth(std::initializer_list<Vec2> points);
    static EaseCurve Smooth(std::span<const Vec2> points);

    float Evaluate(float time) const;
    int KeyCount() const { return count_; }
    const Key& KeyAt(int index) const { return keys_[static_cast<std::size_t>(index)]; }

private:
    void Assign(std::span<const Key> keys);

    std::array<Key, kMaxKeys> keys_{};
    int count_ = 0;
};

} // namespace heft
