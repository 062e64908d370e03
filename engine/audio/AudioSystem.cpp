/*
 * Shares the back end's fixed voices among registered sources. A play request turns its clip into
 * an upload handle, takes a voice, records the owner in voices_ and then starts the back end. For
 * a source's main clip, the source's voice_ and the voices_ entry point at each other, and Release
 * undoes both sides. A voice that has ended keeps its owner until LateUpdate or AcquireVoice
 * sweeps it, so code that needs the real state also asks the back end.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace heft {

namespace {
constexpr std::size_t kSourcesReserved = 64; // registering a source in steady play allocates nothing
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    sources_.reserve(kSourcesReserved);
}

AudioSystem::~AudioSystem() {
    for (int v = 0; v < AudioBackend::kVoiceCount; ++v)
        if (voices_[v].owner) backend_->Stop(v);
    // Sources left over when the engine frees objects without their callbacks.
    for (AudioSource* source : sources_) {
        source->system_ = nullptr;
        source->voice_ = -1;
    }
}

void AudioSystem::Preload() {
    for (const AudioClipPtr& clip : library.All())
        if (clip->ready())
            Handle(clip);
        else
            preloading_.push_back(clip);
}

void AudioSystem::LateUpdate() {
    if (!preloading_.empty())
        std::erase_if(preloading_, [this](const AudioClipPtr& clip) {
            // Keeping clips that aren't ready in the list avoids Handle blocking the frame on
            // their samples.
            if (!clip->ready()) return false;
            Handle(clip);
            return true;
        });
    // Advancing before the sweep lets voices that end in this step be released in the same frame.
    // Unscaled time keeps sound independent of the game's time scale.
    backend_->Advance(engine().time.unscaledDeltaTime);
    for (int v = 0; v < AudioBackend::kVoiceCount; ++v)
        if (voices_[v].owner && !backend_->IsPlaying(v)) Release(v);
}

void AudioSystem::OnApplicationPause(bool paused) {
    backend_->SetPaused(paused);
}

void AudioSystem::Dump(nlohmann::json& root) const {
    nlohmann::json sources = nlohmann::json::array();
    for (const AudioSource* source : sources_) {
        sources.push_back({{"object", source->name()},
                           {"clip", source->clip() ? source->clip()->name() : ""},
                           {"playing", source->isPlaying()},
                           {"time", source->time()},
                           {"volume", source->volume()},
                           {"loop", source->loop()},
                           {"oneShots", source->OneShotsPlaying()}});
    }
    root["audio"] = {{"backend", backend_->name()}, {"sources", sources}};
}

void AudioSystem::Register(AudioSource& source) {
    source.system_ = this;
    sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    // Clears every voices_ entry that points at this source, so none refers to it after it leaves.
    StopSource(source);
    std::erase(sources_, &source);
    source.system_ = nullptr;
}

void AudioSystem::PlayClip(AudioSource& source) {
    const int handle = Handle(source.clip_);
    if (handle < 0) return;
    // A source that still holds a voice restarts on it, so its clip never occupies two.
    if (source.voice_ < 0) source.voice_ = AcquireVoice();
    if (source.voice_ < 0) {
        Log::Error("audio: no voice left for '{}' on '{}'", source.clip_->name(), source.name());
        return;
    }
    voices_[source.voice_] = Voice{&source, false, 1.0f, ++startCount_};
    backend_->Start(source.voice_, handle, source.volume_, source.loop_);
}

// Leaves source.voice_ alone, so the main clip keeps its own voice and one-shots are found only
// through voices_.
void AudioSystem::PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale) {
    const int handle = Handle(clip);
    if (handle < 0) return;
    const int voice = AcquireVoice();
    if (voice < 0) {
        Log::Error("audio: no voice left for '{}' on '{}'", clip->name(), source.name());
        return;
    }
    voices_[voice] = Voice{&source, true, volumeScale, ++startCount_};
    backend_->Start(voice, handle, source.volume_ * volumeScale, false);
}

void AudioSystem::StopSource(AudioSource& source) {
    for (int v = 0; v < AudioBackend::kVoiceCount; ++v) {
        if (voices_[v].owner != &source) continue;
        backend_->Stop(v);
        Release(v);
    }
}

void AudioSystem::ApplyVolume(const AudioSource& source) {
    for (int v = 0; v < AudioBackend::kVoiceCount; ++v) {
        const Voice& voice = voices_[v];
        // Main clips carry scale 1, so one formula serves both kinds: at volume 0.5 the clip gets
        // 0.5 and a one-shot of scale 0.8 gets 0.4.
        if (voice.owner == &source) backend_->SetGain(v, source.volume_ * voice.volumeScale);
    }
}

int AudioSystem::OneShotsOf(const AudioSource& source) const {
    int count = 0;
    for (int v = 0; v < AudioBackend::kVoiceCount; ++v)
        if (voices_[v].owner == &source && voices_[v].oneShot && backend_->IsPlaying(v)) ++count;
    return count;
}

int AudioSystem::Handle(const AudioClipPtr& clip) {
    const auto it = handles_.find(clip.get());
    if (it != handles_.end()) return it->second.second;
    const int handle = backend_->LoadClip(*clip);
    handles_.emplace(clip.get(), std::make_pair(clip, handle)); // a refused clip is not retried
    return handle;
}

// Returns the first free voice, releasing finished ones on the way, or else takes the one-shot
// with the lowest start number: with one-shots started 7, 3 and 9, the one numbered 3 goes. The
// result isn't reserved, so the caller must fill its voices_ entry before asking again.
int AudioSystem::AcquireVoice() {
    int oldestOneShot = -1;
    for (int v = 0; v < AudioBackend::kVoiceCount; ++v) {
        Voice& voice = voices_[v];
        if (voice.owner && !backend_->IsPlaying(v)) Release(v);
        if (!voice.owner) return v;
        if (voice.oneShot && (oldestOneShot < 0 || voice.started < voices_[oldestOneShot].started))
            oldestOneShot = v;
    }
    if (oldestOneShot < 0) return -1;
    backend_->Stop(oldestOneShot);
    Release(oldestOneShot);
    return oldestOneShot;
}

// Only clears the bookkeeping; a voice that is still sounding must be stopped on the back end
// first.
void AudioSystem::Release(int voice) {
    AudioSource* owner = voices_[voice].owner;
    // The comparison keeps an ending one-shot from detaching the source's main clip, which plays
    // on another voice.
    if (owner && owner->voice_ == voice) owner->voice_ = -1;
    voices_[voice] = Voice{};
}

} // namespace heft
