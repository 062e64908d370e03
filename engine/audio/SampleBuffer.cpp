/*
 * Mixes notes as floats and shapes the sum before its conversion to 16 bits. Add accumulates, so
 * overlapping notes may pass full scale; nothing is limited until ToClip clamps, so level changes
 * such as Normalise and Saturate belong before it. The frame count follows from the size of data_,
 * so FoldTail shortens the clip by resizing alone.
 */
#include "engine/audio/SampleBuffer.h"

#include "engine/audio/Dsp.h"

#include <algorithm>
#include <cmath>

namespace heft {

SampleBuffer::SampleBuffer(int channels, double seconds, int rate)
    : channels_(channels), rate_(rate),
      data_(static_cast<std::size_t>(std::ceil(std::max(0.0, seconds) * rate)) * channels, 0.0f) {}

std::size_t SampleBuffer::FrameAt(double seconds) const {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * rate_)));
}

void SampleBuffer::Add(std::size_t frame, float left, float right) {
    if (frame >= frames()) return;
    if (channels_ == 1) {
        data_[frame] += 0.5f * (left + right);
        return;
    }
    data_[frame * 2] += left;
    data_[frame * 2 + 1] += right;
}

float SampleBuffer::Peak() const {
    float peak = 0;
    for (const float s : data_)
        peak = std::max(peak, std::abs(s));
    return peak;
}

void SampleBuffer::Normalise(float peak) {
    const float current = Peak();
    if (current <= 0) return;
    const float scale = peak / current;
    for (float& s : data_)
        s *= scale;
}

void SampleBuffer::Fade(double inSeconds, double outSeconds) {
    const std::size_t n = frames();
    const std::size_t in = std::min(n, FrameAt(inSeconds));
    const std::size_t out = std::min(n, FrameAt(outSeconds));
    // A fade of 4 frames scales by 0, 0.25, 0.5 and 0.75. A zero-length fade skips its loop and so
    // its division, and fades that overlap multiply.
    for (std::size_t f = 0; f < in; ++f)
        for (int c = 0; c < channels_; ++c)
            At(f, c) *= static_cast<float>(f) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        for (int c = 0; c < channels_; ++c)
            At(n - 1 - i, c) *= static_cast<float>(i) / static_cast<float>(out);
}

void SampleBuffer::Saturate(float drive) {
    // Brings an input of 1 back to exactly 1 after the curve.
    const float norm = 1.0f / Dsp::SoftClip(drive);
    for (float& s : data_)
        s = Dsp::SoftClip(s * drive) * norm;
}

void SampleBuffer::FoldTail(double seconds) {
    const std::size_t loop = std::min(frames(), FrameAt(seconds));
    const std::size_t loopSamples = loop * channels_;
    // With 10 mono frames and a loop of 4, frames 4 to 9 land on 0, 1, 2, 3, 0, 1: a long tail
    // wraps repeatedly. The test for an empty loop guards the modulo.
    for (std::size_t i = loopSamples; i < data_.size() && loopSamples > 0; ++i)
        data_[(i - loopSamples) % loopSamples] += data_[i];
    data_.resize(loopSamples);
}

AudioClipPtr SampleBuffer::ToClip(std::string name) const {
    std::vector<std::int16_t> samples(data_.size());
    // Adding 0.5 before floor rounds to nearest; -1 becomes -32767, so -32768 is not produced.
    for (std::size_t i = 0; i < data_.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(std::floor(std::clamp(data_[i], -1.0f, 1.0f) * 32767.0f + 0.5f));
    return std::make_shared<AudioClip>(std::move(name), channels_, rate_, std::move(samples));
}

} // namespace heft
