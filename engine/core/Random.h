#pragma once
// The engine's one random generator (PCG32), seeded from --seed so runs repeat exactly.
// Its own uniform ranges rather than <random>'s distributions, whose results differ
// between standard libraries.

#include <cstdint>

namespace heft {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // Uniform integer in [minInclusive, maxInclusive]; returns minInclusive when max < min.
    int Range(int minInclusive, int maxInclusive);
    // Uniform float in [min, max).
    float Range(float min, float max);
    // Uniform float in [0, 1).
    float Value();
    // Where the stream stands: two generators that gave the same numbers from the same seed agree.
    std::uint64_t Position() const { return state_; }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

} // namespace heft
