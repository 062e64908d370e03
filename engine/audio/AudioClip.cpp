/*
 * Builds sound clips either complete or pending, and lets readers block until a pending clip's
 * samples arrive. Fulfil writes the layout and samples under the mutex, then publishes them
 * through ready_; the header's accessors go through Wait, which returns at once when that flag is
 * set.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace heft {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    CheckLayout();
}

AudioClip::AudioClip(std::string name, PendingTag) : name_(std::move(name)), ready_(false) {}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), PendingTag{}));
}

// The channel test comes first, so the modulo is only reached with 1 or 2 and cannot divide by
// zero.
void AudioClip::CheckLayout() const {
    // Callers (the WAV reader, the synthesiser) check these; a bad clip here is a programming error.
    if ((channels_ != 1 && channels_ != 2) || sampleRate_ <= 0 || samples_.size() % channels_ != 0) {
        Log::Error("audio clip '{}' has an invalid layout ({} channels, {} Hz, {} samples)", name_, channels_,
                   sampleRate_, samples_.size());
        std::abort();
    }
}

void AudioClip::Fulfil(int channels, int sampleRate, std::vector<std::int16_t> samples) {
    {
        std::lock_guard lock(mutex_);
        if (ready_.load(std::memory_order_relaxed)) {
            Log::Error("audio clip '{}' was handed its samples twice", name_);
            std::abort();
        }
        channels_ = channels;
        sampleRate_ = sampleRate;
        samples_ = std::move(samples);
        CheckLayout();
        // Stored last with release order: a reader that sees true through ready() also sees the
        // fields above without locking.
        ready_.store(true, std::memory_order_release);
    }
    filled_.notify_all();
}

const AudioClip& AudioClip::Wait() const {
    if (!ready()) {
        std::unique_lock lock(mutex_);
        // The predicate is tested under the mutex, so a Fulfil finishing just before the wait is
        // not missed.
        filled_.wait(lock, [this] { return ready(); });
    }
    return *this;
}

} // namespace heft
