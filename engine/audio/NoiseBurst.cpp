/*
 * Renders a burst by drawing seeded noise, filtering it, and placing each sample in the buffer
 * under the envelope and pan gains.
 */
#include "engine/audio/NoiseBurst.h"

#include <algorithm>

namespace heft {

void NoiseBurst::Render(SampleBuffer& out) const {
    float left = 0, right = 0;
    Dsp::PanGains(pan, left, right);
    Dsp::Noise noise(seed);
    Dsp::Svf svf;
    const double rate = out.rate();
    // The release starts here: length 0.5 with release 0.1 holds for 0.4 s, so the level reaches
    // zero at the end.
    const double held = std::max(0.0, length - envelope.release);
    const std::size_t first = out.FrameAt(start);
    // The inner min keeps the unsigned subtraction from wrapping when start lies past the buffer's
    // end; count is then 0.
    const std::size_t count =
        std::min(static_cast<std::size_t>(length * rate), out.frames() - std::min(first, out.frames()));
    float level = 0, levelStep = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % Dsp::kBlockFrames == 0) {
            const double t = i / rate;
            svf.Set(cutoff.At(t), resonance, rate);
            level = envelope.At(t, held);
            levelStep = (envelope.At(t + Dsp::kBlockFrames / rate, held) - level) / Dsp::kBlockFrames;
        }
        const Dsp::Svf::Out f = svf.Process(noise.Next());
        const float sample = filter == Filter::Low ? f.low : filter == Filter::Band ? f.band : f.high;
        const float v = sample * gain * level;
        level += levelStep;
        out.Add(first + i, v * left, v * right);
    }
}

} // namespace heft
