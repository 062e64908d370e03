#pragma once
// A sound clip: 16-bit PCM samples, mono or interleaved stereo, at a fixed sample rate.
// Clips are immutable once made and shared between sources and back ends through
// std::shared_ptr<const AudioClip>; a back end uploads each clip once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace heft {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // `samples` holds frames() * channels values, channels interleaved (left first).
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }     // 1 or 2
    int sampleRate() const { return sampleRate_; } // frames per second
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace heft
