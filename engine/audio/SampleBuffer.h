#pragma once
// Floating-point audio the synthesiser mixes into, mono or interleaved stereo, at 44.1 kHz by
// default; turned into a 16-bit AudioClip at the end. Samples are nominally in [-1, 1].

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace heft {

class SampleBuffer {
public:
    SampleBuffer(int channels, double seconds, int rate = AudioClip::kDefaultSampleRate);

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    std::size_t frames() const { return data_.size() / static_cast<std::size_t>(channels_); }
    // Index of the frame at `seconds` (may be past the end).
    std::size_t FrameAt(double seconds) const;

    float& At(std::size_t frame, int channel) { return data_[frame * channels_ + channel]; }
    float At(std::size_t frame, int channel) const { return data_[frame * channels_ + channel]; }
    // Adds a stereo pair to a frame (a mono buffer takes their average; ignored past the end).
    void Add(std::size_t frame, float left, float right);

    float Peak() const;
    // Scales everything so the loudest sample is `peak`; a silent buffer stays silent.
    void Normalise(float peak);
    // Linear fades over the first and the last seconds, so a clip starts and ends without a click.
    void Fade(double inSeconds, double outSeconds);
    // Soft saturation (tanh) with `drive` > 0: louder and rounder; maps [-1, 1] onto itself.
    void Saturate(float drive);
    // For looping tracks: adds everything after `seconds` back onto the start (the tails of
    // the last notes ring into the first ones, as when the loop plays on) and cuts it there.
    void FoldTail(double seconds);

    // 16-bit clip; values past full scale are clamped.
    AudioClipPtr ToClip(std::string name) const;

private:
    int channels_;
    int rate_;
    std::vector<float> data_;
};

} // namespace heft
