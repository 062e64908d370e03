#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace heft {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    // Callers (the WAV reader, the synthesiser) check these; a bad clip here is a programming error.
    if ((channels_ != 1 && channels_ != 2) || sampleRate_ <= 0 || samples_.size() % channels_ != 0) {
        Log::Error("audio clip '{}' has an invalid layout ({} channels, {} Hz, {} samples)", name_, channels_,
                   sampleRate_, samples_.size());
        std::abort();
    }
}

} // namespace heft
