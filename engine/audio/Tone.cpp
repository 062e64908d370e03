/*
 * Renders a note by adding it to what the buffer already holds, so tones can be layered. Render
 * picks the waveform once and enters the loop compiled for it. That loop runs at two speeds:
 * pitch, vibrato, cutoff and envelope are evaluated once per block of Dsp::kBlockFrames, while
 * phases, filter state and the ramped level advance every frame.
 */
#include "engine/audio/Tone.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace heft {

namespace {

constexpr int kMaxUnison = 7;

template <Tone::Wave W>
float WaveSample(double phase, double dt) {
    if constexpr (W == Tone::Wave::Sine) return Dsp::Sine(phase);
    if constexpr (W == Tone::Wave::Triangle) return Dsp::Triangle(phase);
    if constexpr (W == Tone::Wave::Square) return Dsp::Square(phase, dt);
    if constexpr (W == Tone::Wave::Saw) return Dsp::Saw(phase, dt);
}

// The waveform is a template argument so the per-sample loop has no branch on it.
template <Tone::Wave W>
void RenderWave(const Tone& tone, SampleBuffer& out) {
    const int copies = std::clamp(tone.unison, 1, kMaxUnison);
    std::array<double, kMaxUnison> phases{}; // cycles
    std::array<double, kMaxUnison> ratios{}; // frequency of each copy over the note's
    std::array<double, kMaxUnison> steps{};  // cycles per frame, this block
    for (int u = 0; u < copies; ++u) {
        // Three copies with a detune of 10 sit at -10, 0 and +10 cents. A single copy is handled
        // apart because copies - 1 would be a zero divisor.
        const double spread = copies == 1 ? 0.0 : (2.0 * u / (copies - 1) - 1.0) * tone.detuneCents;
        ratios[u] = std::exp2(spread / 1200.0);
        phases[u] = copies == 1 ? 0.0 : 0.37 * u; // spread phases: no loud click at the start
    }
    float left = 0, right = 0;
    Dsp::PanGains(tone.pan, left, right);
    const bool filtered = tone.cutoff.from > 0;
    Dsp::Svf filter;
    const double rate = out.rate();
    // A length of 1 with a release of 0.3 holds for 0.7 seconds; a release longer than the note
    // leaves 0.
    const double held = std::max(0.0, tone.length - tone.envelope.release);
    const std::size_t first = out.FrameAt(tone.start);
    // Cuts the note at the buffer's end. The inner min keeps the unsigned subtraction from
    // wrapping when the note starts past it, giving a count of 0.
    const std::size_t count =
        std::min(static_cast<std::size_t>(tone.length * rate), out.frames() - std::min(first, out.frames()));
    // Copies at differing phases add roughly in power, so four of them are halved rather than
    // quartered.
    const float norm = tone.gain / std::sqrt(static_cast<float>(copies));
    float level = 0, levelStep = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % Dsp::kBlockFrames == 0) {
            const double t = i / rate;
            double hz = tone.pitch.At(t);
            // Counting from the end of the delay starts the sine at 0, so the pitch does not jump
            // when vibrato sets in.
            if (tone.vibratoHz > 0 && t > tone.vibratoDelay)
                hz *= std::exp2(tone.vibratoSemitones / 12.0 *
                                std::sin(Dsp::kTwoPi * tone.vibratoHz * (t - tone.vibratoDelay)));
            for (int u = 0; u < copies; ++u)
                steps[u] = hz * ratios[u] / rate;
            if (filtered) filter.Set(tone.cutoff.At(t), tone.resonance, rate);
            // Taken afresh from the envelope each block, so rounding in the per-frame steps cannot
            // build up.
            level = tone.envelope.At(t, held);
            levelStep = (tone.envelope.At(t + Dsp::kBlockFrames / rate, held) - level) / Dsp::kBlockFrames;
        }
        float sample = 0;
        for (int u = 0; u < copies; ++u) {
            sample += WaveSample<W>(phases[u], steps[u]);
            phases[u] += steps[u]; // steps stay below one cycle per frame
            // One subtraction is enough to return to [0, 1) because of that bound on the step.
            if (phases[u] >= 1.0) phases[u] -= 1.0;
        }
        if (filtered) sample = filter.Process(sample).low;
        const float v = sample * norm * level;
        level += levelStep;
        out.Add(first + i, v * left, v * right);
    }
}

} // namespace

void Tone::Render(SampleBuffer& out) const {
    switch (wave) {
    case Wave::Sine:
        return RenderWave<Wave::Sine>(*this, out);
    case Wave::Triangle:
        return RenderWave<Wave::Triangle>(*this, out);
    case Wave::Square:
        return RenderWave<Wave::Square>(*this, out);
    case Wave::Saw:
        return RenderWave<Wave::Saw>(*this, out);
    }
}

} // namespace heft
