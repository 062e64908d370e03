#pragma once
// The synthesiser's building blocks: noise, oscillators, filters and envelopes, each a small
// value type that makes or shapes one sample per call. Frequencies are in Hz, times in
// seconds, phases in cycles (0..1); `rate` is the sample rate in frames per second.

#include <cmath>
#include <cstdint>
#include <numbers>

namespace heft::Dsp {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// White noise in [-1, 1) from a xorshift generator: cheap, and the same for the same seed.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;

    explicit Noise(std::uint32_t seed = 1) : state(seed * 2654435761u | 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
};

// sin(2 pi phase) from a polynomial (error below 1e-5): the synthesiser calls it millions of
// times at start-up, and the library sine is several times slower.
inline float Sine(double phase) {
    double x = phase - std::floor(phase + 0.5); // -0.5 .. 0.5 cycles
    if (x > 0.25)
        x = 0.5 - x; // fold onto the quarter wave around 0
    else if (x < -0.25)
        x = -0.5 - x;
    const double y = kTwoPi * x;
    const double y2 = y * y;
    return static_cast<float>(y * (1 - y2 / 6 * (1 - y2 / 20 * (1 - y2 / 42 * (1 - y2 / 72)))));
}

inline float Triangle(double phase) {
    return static_cast<float>(4.0 * std::abs(phase - std::floor(phase + 0.5)) - 1.0);
}

// Smooths the jump of a saw or square wave over one sample each side (polyBLEP), which keeps
// bright waves from aliasing into harsh, inharmonic tones. `dt` is frequency / rate.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline float Saw(double phase, double dt) {
    return static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, dt));
}

inline float Square(double phase, double dt) {
    double half = phase + 0.5;
    half -= std::floor(half);
    return static_cast<float>((phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(half, dt));
}

// A state-variable filter (topology-preserving form): stable while its cutoff moves, which
// swept noise (rushes of air) and opening filters (bass, stabs) rely on. One call gives all three
// outputs for the same input.
struct Svf {
    struct Out {
        float low, band, high;
    };
    double ic1 = 0, ic2 = 0; // integrator states
    double g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;

    // `q` 0.5 (soft) .. 10 (ringing); the cutoff is kept below the Nyquist frequency.
    void Set(double cutoff, double q, double rate) {
        const double fc = std::fmin(cutoff, rate * 0.49);
        g = std::tan(std::numbers::pi * fc / rate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    Out Process(float x) {
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k * v1 - v2)};
    }
};

// A pitch or cutoff that moves exponentially from `from` to `to` over `time` seconds, then
// stays at `to`.
struct Glide {
    double from = 440, to = 440, time = 0;

    static Glide Fixed(double value) { return {value, value, 0}; }
    double At(double t) const { return t >= time ? to : from * std::pow(to / from, t / time); }
};

// Attack, decay to sustain while held, release after `held` seconds; times in seconds.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;

    float At(double t, double held) const {
        if (t <= held) return static_cast<float>(Held(t));
        return static_cast<float>(Held(held) * std::fmax(0.0, 1.0 - (t - held) / release));
    }
    // The level `t` seconds into a note that is still held.
    double Held(double t) const {
        return t < attack ? t / attack : sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
};

// Values that change slowly over a note (envelope, pitch, cutoff) are worked out once every
// kBlockFrames frames; the envelope is interpolated in between. 16 frames is 0.36 ms.
constexpr int kBlockFrames = 16;

// tanh from a rational approximation, exact enough for |x| < 3 and clamped beyond.
inline float SoftClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Equal-power pan: -1 left, 0 centre, +1 right.
inline void PanGains(float pan, float& left, float& right) {
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double NoteHz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

} // namespace heft::Dsp
