/*
 * Simulates playback by moving a position for each voice along the stored clip length. A clip
 * handle is an index into clipLengths_, and Advance is the one place where a clip runs to its end.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace heft {

int NullAudioBackend::LoadClip(const AudioClip& clip) {
    clipLengths_.push_back(clip.lengthSeconds());
    return static_cast<int>(clipLengths_.size()) - 1;
}

void NullAudioBackend::Start(int voice, int clip, float gain, bool loop) {
    // The whole voice is replaced, so position returns to 0. A clip of zero length never counts as
    // playing, which also keeps fmod in Advance from a zero divisor.
    voices_[voice] = Voice{clipLengths_[clip], 0.0, gain, loop, clipLengths_[clip] > 0};
}

void NullAudioBackend::Stop(int voice) {
    voices_[voice].playing = false;
    voices_[voice].position = 0;
}

void NullAudioBackend::SetGain(int voice, float gain) {
    voices_[voice].gain = gain;
}

void NullAudioBackend::SetLoop(int voice, bool loop) {
    voices_[voice].loop = loop;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    return voices_[voice].playing;
}

float NullAudioBackend::Gain(int voice) const {
    return voices_[voice].gain;
}

double NullAudioBackend::Position(int voice) const {
    return voices_[voice].position;
}

void NullAudioBackend::Advance(double realSeconds) {
    if (paused_) return;
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        v.position += realSeconds;
        if (v.position < v.length) continue;
        if (v.loop) {
            // The overshoot is kept: a 1.0 s loop at 0.9 s advanced by 0.3 s lands at 0.2 s.
            v.position = std::fmod(v.position, v.length);
        } else {
            v.playing = false;
            v.position = 0;
        }
    }
}

} // namespace heft
