#include "engine/audio/Tone.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace heft {

namespace {

constexpr int kMaxUnison = 7;

float WaveSample(Tone::Wave wave, double phase, double dt) {
    switch (wave) {
    case Tone::Wave::Sine:
        return dsp::Sine(phase);
    case Tone::Wave::Triangle:
        return dsp::Triangle(phase);
    case Tone::Wave::Square:
        return dsp::Square(phase, dt);
    case Tone::Wave::Saw:
        return dsp::Saw(phase, dt);
    }
    return 0.0f;
}

} // namespace

void Tone::Render(SampleBuffer& out) const {
    const int copies = std::clamp(unison, 1, kMaxUnison);
    std::array<dsp::Phase, kMaxUnison> phases{};
    std::array<double, kMaxUnison> ratios{};
    for (int u = 0; u < copies; ++u) {
        const double spread = copies == 1 ? 0.0 : (2.0 * u / (copies - 1) - 1.0) * detuneCents;
        ratios[u] = std::exp2(spread / 1200.0);
        phases[u].value = copies == 1 ? 0.0 : 0.37 * u; // spread phases: no loud click at the start
    }
    float left = 0, right = 0;
    dsp::PanGains(pan, left, right);
    const bool filtered = cutoff.from > 0;
    dsp::Svf filter;
    const double rate = out.rate();
    const double held = std::max(0.0, length - envelope.release);
    const std::size_t first = out.FrameAt(start);
    const std::size_t count =
        std::min(static_cast<std::size_t>(length * rate), out.frames() - std::min(first, out.frames()));
    const float norm = gain / std::sqrt(static_cast<float>(copies));
    double hz = 0;
    float level = 0, levelStep = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        if (i % dsp::kBlockFrames == 0) {
            hz = pitch.At(t);
            if (vibratoHz > 0 && t > vibratoDelay)
                hz *= std::exp2(vibratoSemitones / 12.0 *
                                std::sin(dsp::kTwoPi * vibratoHz * (t - vibratoDelay)));
            if (filtered) filter.Set(cutoff.At(t), resonance, rate);
            level = envelope.At(t, held);
            levelStep = (envelope.At(t + dsp::kBlockFrames / rate, held) - level) / dsp::kBlockFrames;
        }
        float sample = 0;
        for (int u = 0; u < copies; ++u) {
            const double f = hz * ratios[u];
            sample += WaveSample(wave, phases[u].Step(f, rate), f / rate);
        }
        if (filtered) sample = filter.Process(sample).low;
        const float v = sample * norm * level;
        level += levelStep;
        out.Add(first + i, v * left, v * right);
    }
}

} // namespace heft
