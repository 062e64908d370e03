/*
 * Holds a curve as a fixed array of keys and interpolates between neighbours with Hermite weights.
 * The constructors and Smooth all end in Assign, which sorts the keys by time, and Evaluate relies
 * on that order. Outside the keys the curve holds its first or last value; with no keys at all it
 * returns the time unchanged.
 */
#include "engine/tween/EaseCurve.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace heft {

EaseCurve::EaseCurve() {
    // A slope of 1 at both ends makes the curve the straight line value = time.
    const Key line[] = {{0, 0, 1, 1}, {1, 1, 1, 1}};
    Assign(line);
}

EaseCurve::EaseCurve(std::span<const Key> keys) {
    Assign(keys);
}

void EaseCurve::Assign(std::span<const Key> keys) {
    if (keys.size() > static_cast<std::size_t>(kMaxKeys))
        Log::Error("ease curve: {} keys given, only the first {} are kept", keys.size(), kMaxKeys);
    count_ = static_cast<int>(std::min(keys.size(), static_cast<std::size_t>(kMaxKeys)));
    // Surplus keys are cut before sorting, so those kept are the first given, not the earliest in
    // time.
    std::copy_n(keys.begin(), count_, keys_.begin());
    // Insertion sort: stable, and unlike std::stable_sort it never asks the heap for a buffer.
    for (int i = 1; i < count_; ++i)
        for (int j = i; j > 0 && keys_[j].time < keys_[j - 1].time; --j)
            std::swap(keys_[j], keys_[j - 1]);
}

EaseCurve EaseCurve::Smooth(std::initializer_list<Vec2> points) {
    return Smooth(std::span<const Vec2>(points.begin(), points.size()));
}

EaseCurve EaseCurve::Smooth(std::span<const Vec2> points) {
    const std::size_t n = std::min(points.size(), static_cast<std::size_t>(kMaxKeys));
    std::array<Vec2, kMaxKeys> sorted{};
    std::copy_n(points.begin(), n, sorted.begin());
    std::stable_sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n),
                     [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
    std::array<Key, kMaxKeys> keys{};
    for (std::size_t i = 0; i < n; ++i) {
        // An end point stands in for its missing neighbour, giving a one-sided slope. For (0, 0),
        // (0.5, 1), (1, 0) the slopes are 2, 0 and -2, so the curve is level at its peak.
        const Vec2 before = sorted[i == 0 ? i : i - 1];
        const Vec2 after = sorted[i + 1 < n ? i + 1 : i];
        const float span = after.x - before.x;
        // A single point, or neighbours at the same time, gets a flat tangent instead of a
        // division by zero.
        const float slope = span > 1e-6f ? (after.y - before.y) / span : 0.0f;
        keys[i] = Key{sorted[i].x, sorted[i].y, slope, slope};
    }
    // Reported here because the constructor below receives only the n kept keys and would see no
    // surplus.
    if (points.size() > n)
        Log::Error("ease curve: {} points given, only the first {} are kept", points.size(), kMaxKeys);
    return EaseCurve(std::span<const Key>(keys.data(), n));
}

float EaseCurve::Evaluate(float time) const {
    if (count_ == 0) return time;
    if (time <= keys_[0].time) return keys_[0].value;
    const Key& last = keys_[static_cast<std::size_t>(count_ - 1)];
    if (time >= last.time) return last.value;
    std::size_t i = 1;
    // Needs no bounds check: time is below the last key's time here, so the loop stops there at
    // the latest.
    while (keys_[i].time < time)
        ++i;
    const Key& k0 = keys_[i - 1];
    const Key& k1 = keys_[i];
    const float span = k1.time - k0.time;
    // Keys at practically the same time act as a step, and the division below is avoided.
    if (span <= 1e-6f) return k1.value;
    const float s = (time - k0.time) / span;
    // Tangents are per unit of time, so they scale with the segment's span.
    const Vec4 w = Math::HermiteBasis(s);
    return w.x * k0.value + w.y * span * k0.outTangent + w.z * k1.value + w.w * span * k1.inTangent;
}

} // namespace heft
