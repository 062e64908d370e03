#pragma once
// The engine's audio system: owns the back end (OpenAL or null), the named clips, and the
// back end's voices, which it hands to the enabled AudioSources that register with it.
//
// Voices: each source's clip holds one voice while it plays; each one-shot holds one until it
// ends. Finished voices are taken back at LateUpdate, or at once when a new sound needs one.
// When all are busy a new sound takes the voice of the oldest one-shot; one that finds none
// (every voice holds a source's clip) is not played and says so in the log.
//
// Per frame: one pass over the voices in use; playing a clip already uploaded allocates
// nothing (Preload uploads ahead, otherwise the first play of a clip uploads it). A clip still
// being made (pending) is uploaded by Preload in the frame it is ready, so a bank synthesised in
// the background is in the back end before the game first plays it; playing one that is not
// ready yet waits for it.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/System.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace heft {

class AudioSource;

class AudioSystem : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    AudioBackend& backend() const { return *backend_; }
    // The clips game content picks by name.
    ClipLibrary library;

    // Uploads every clip of the library to the back end: now those that are ready, each other one
    // at the end of the frame it becomes ready.
    void Preload();

    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void Dump(nlohmann::json& root) const override;

private:
    friend class AudioSource;
    struct Voice {
        AudioSource* owner = nullptr; // nullptr: free
        bool oneShot = false;
        float volumeScale = 1.0f;  // one-shots: gain = owner volume x this
        std::uint64_t started = 0; // order of starting, to find the oldest one-shot
    };

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void PlayClip(AudioSource& source);
    void PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale);
    void StopSource(AudioSource& source);
    void ApplyVolume(const AudioSource& source);
    int OneShotsOf(const AudioSource& source) const;

    int Handle(const AudioClipPtr& clip);
    int AcquireVoice();
    void Release(int voice);

    std::unique_ptr<AudioBackend> backend_;
    std::array<Voice, AudioBackend::kVoiceCount> voices_{};
    std::uint64_t startCount_ = 0;
    std::vector<AudioSource*> sources_; // registered, in order of registration
    // Upload handles by clip; holding the clip keeps its address from being reused.
    std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, int>> handles_;
    std::vector<AudioClipPtr> preloading_; // pending clips Preload uploads once they are ready
};

} // namespace heft
