/*
 * Turns game state changes and sound requests into calls on two audio sources. State changes
 * arrive through the subscription held between OnEnable and OnDisable and end in PlayMusic;
 * effects end in PlaySound, whether asked for directly or through PlayRandomSound. Volumes come
 * from PlayerPrefSave when they are needed, so no copy is kept here. PlaySound counts into
 * played_, which DumpState reports.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/AudioTuning.h"
#include "game/core/GameFlow.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"

#include <nlohmann/json.hpp>

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() {
    instance = this;
    heft::DontDestroyOnLoad(&gameObject());
}

void AudioManager::OnEnable() {
    GameStateManager::OnStateChanged.Subscribe(
        GameStateManager::StateDelegate::Of(this, &AudioManager::GameStateManager_OnStateChanged));
    // The lambda holds a bare `this`, so OnDisable has to remove the provider before the object
    // goes away.
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void AudioManager::Start() {
    played_.resize(audioClips.size()); // keeps what played before the first frame
    OnChangeVolumeMusic();
    OnChangeVolumeSound();
}

void AudioManager::OnDisable() {
    GameStateManager::OnStateChanged.Unsubscribe(
        GameStateManager::StateDelegate::Of(this, &AudioManager::GameStateManager_OnStateChanged));
    engine().RemoveDumpProviders(this);
}

void AudioManager::OnDestroy() {
    // A later Awake may have put another manager here; destroying the older one must not clear
    // that.
    if (instance == this) instance = nullptr;
}

void AudioManager::GameStateManager_OnStateChanged(GameState current, GameState, const Observer::Payload&) {
    const int track = GameFlow::Of(current).music;
    // A state without music leaves the current track playing; it does not stop it.
    if (track != GameFlowStep::kNoMusic) PlayMusic(track);
}

void AudioManager::PlayMusic(int track) {
    // A negative track becomes a huge unsigned number in the cast, so this one comparison rejects
    // it too.
    if (!sourceMusic || static_cast<std::size_t>(track) >= audioClipsBG.size()) return;
    sourceMusic->SetClip(audioClipsBG[static_cast<std::size_t>(track)]);
    sourceMusic->Play(); // from the start, also when the same track was playing
}

void AudioManager::OnChangeVolumeMusic() {
    if (sourceMusic) sourceMusic->SetVolume(PlayerPrefSave::Music());
}

void AudioManager::OnChangeVolumeSound() {
    if (sourceSound) sourceSound->SetVolume(PlayerPrefSave::Sound());
}

void AudioManager::PlaySound(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= audioClips.size()) {
        heft::Log::Error("audio: there is no sound number {} (the sound table has {})", id,
                         audioClips.size());
        return;
    }
    const float volume = PlayerPrefSave::Sound();
    const heft::AudioClipPtr& clip = audioClips[static_cast<std::size_t>(id)];
    if (!sourceSound || !clip || volume <= 0) return; // a run without sound has no clips
    sourceSound->PlayOneShot(clip, volume);
    // An effect can play before Start has sized the counts.
    if (played_.size() < audioClips.size()) played_.resize(audioClips.size());
    ++played_[static_cast<std::size_t>(id)];
}

void AudioManager::PlayRandomSound(const std::vector<int>& listRdSound) {
    if (listRdSound.empty()) return;
    // The upper bound is the last index: a list of three asks for Range(0, 2).
    const int index = engine().random.Range(0, static_cast<int>(listRdSound.size()) - 1);
    PlaySound(listRdSound[static_cast<std::size_t>(index)]);
}

void AudioManager::StopSound() {
    if (sourceSound) sourceSound->Stop();
}

void AudioManager::DumpState(nlohmann::json& game) const {
    const bool playing = sourceMusic && sourceMusic->isPlaying() && sourceMusic->clip();
    // With nothing playing, "music" is a JSON null.
    game["audio"] = {{"music", playing ? nlohmann::json(sourceMusic->clip()->name()) : nlohmann::json()},
                     {"played", played_}};
}
