#pragma once
// A sound clip: 16-bit PCM samples, mono or interleaved stereo, at a fixed sample rate.
// Clips are immutable once made and shared between sources and back ends through
// std::shared_ptr<const AudioClip>; a back end uploads each clip once.
//
// A clip may also be pending: named at once and made on another thread (a sound bank
// synthesised in the background while the game starts), its samples handed over once by
// Fulfil. Reading anything of a pending clip but its name waits until then; ready() says
// whether that would wait.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace heft {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // `samples` holds frames() * channels values, channels interleaved (left first).
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    // A clip whose samples another thread will hand over with Fulfil.
    static std::shared_ptr<AudioClip> Pending(std::string name);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Once, for a pending clip, from the thread that made its samples.
    void Fulfil(int channels, int sampleRate, std::vector<std::int16_t> samples);
    // The same with the samples of `made`, a clip nothing else holds, moved over.
    void Fulfil(AudioClip&& made) { Fulfil(made.channels_, made.sampleRate_, std::move(made.samples_)); }
    bool ready() const { return ready_.load(std::memory_order_acquire); }

    const std::string& name() const { return name_; }
    int channels() const { return Wait().channels_; }     // 1 or 2
    int sampleRate() const { return Wait().sampleRate_; } // frames per second
    std::size_t frames() const { return Wait().samples_.size() / static_cast<std::size_t>(channels_); }
    double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return Wait().samples_; }

private:
    struct PendingTag {};
    AudioClip(std::string name, PendingTag);
    void CheckLayout() const;
    // This clip, once its samples are in.
    const AudioClip& Wait() const;

    std::string name_;
    int channels_ = 1;
    int sampleRate_ = kDefaultSampleRate;
    std::vector<std::int16_t> samples_;
    std::atomic<bool> ready_{true};
    mutable std::mutex mutex_; // with filled_: a wait for a pending clip
    mutable std::condition_variable filled_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace heft
