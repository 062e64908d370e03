/*
 * Keeps a source's clip, volume and loop setting and passes playback on to the AudioSystem it is
 * registered with. system_ is set only between OnEnable and OnDisable, so the playing calls test
 * it first, while the setters keep their value for a later Play. voice_ is the slot of the clip
 * alone: the system fills it in and resets it to -1 when the slot is released.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace heft {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_) {}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (system_ && voice_ >= 0) {
        // Stop comes before Release because Release resets voice_ to -1. One-shots hold other
        // voices and play on.
        system_->backend().Stop(voice_);
        system_->Release(voice_);
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (system_) system_->ApplyVolume(*this);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (system_ && voice_ >= 0) system_->backend().SetLoop(voice_, loop);
}

void AudioSource::Play() {
    if (!system_) {
        if (!isActiveAndEnabled()) Log::Info("audio: the source on '{}' is disabled and cannot play", name());
        return;
    }
    if (clip_) system_->PlayClip(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!system_) {
        if (!isActiveAndEnabled()) Log::Info("audio: the source on '{}' is disabled and cannot play", name());
        return;
    }
    // Only the lower end is bounded: -0.5 becomes 0, while 2.0 passes through and doubles the
    // gain.
    if (clip) system_->PlayOneShot(*this, clip, std::max(0.0f, volumeScale));
}

void AudioSource::Stop() {
    if (system_) system_->StopSource(*this);
}

bool AudioSource::isPlaying() const {
    // voice_ can still name a voice whose clip has just ended, until the system takes it back, so
    // the back end has the last word.
    return system_ && voice_ >= 0 && system_->backend().IsPlaying(voice_);
}

double AudioSource::time() const {
    return isPlaying() ? system_->backend().Position(voice_) : 0.0;
}

int AudioSource::OneShotsPlaying() const {
    return system_ ? system_->OneShotsOf(*this) : 0;
}

void AudioSource::OnEnable() {
    if (AudioSystem* system = engine().GetSystem<AudioSystem>()) system->Register(*this);
}

void AudioSource::OnDisable() {
    if (system_) system_->Unregister(*this);
}

} // namespace heft
