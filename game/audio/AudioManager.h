#pragma once
// Plays the music of the running game and every sound effect, on two sources: the music
// source, whose clip follows the game state (each state's track in the game flow, GameFlow.h: the
// hole game's on SceneAttackHole, the duel's on SceneSlap, each from its start), and the effect
// source, which plays effects by
// number as one-shots. Both volumes follow the profile's Music and Sound settings; music at
// volume 0 keeps playing silently, so it is heard at once when the setting returns.
// Lives in the persistent scene. Callers check that `instance` exists before using it.
//
// An effect is played at Sound on a source whose volume is also Sound; with Sound at 0 no
// one-shot is started at all (nothing would be heard), and it is not counted as played.
// Effect numbers are those of AudioTuning; a number the table does not have is a fault of
// the caller, logged and not played.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/core/GameState.h"
#include "game/core/Payload.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace heft {
class AudioSource;
}

class AudioManager : public heft::Behaviour {
public:
    static AudioManager* instance; // set in Awake, cleared in OnDestroy

    heft::AudioSource* sourceMusic = nullptr;   // loops as content says
    heft::AudioSource* sourceSound = nullptr;   // plays the one-shots
    std::vector<heft::AudioClipPtr> audioClips; // effects, by sound number
    // Music: [0] the hole game's, [1] the duel's.
    std::vector<heft::AudioClipPtr> audioClipsBG;

    // Plays effect `id` once.
    void PlaySound(int id);
    // Plays one of the listed effects, each equally likely (the engine's random generator).
    void PlayRandomSound(const std::vector<int>& listRdSound);
    // Re-read the setting and apply it to its source.
    void OnChangeVolumeMusic();
    void OnChangeVolumeSound();
    // Stops whatever the effect source plays.
    void StopSound();
    void GameStateManager_OnStateChanged(GameState current, GameState last, const Observer::Payload& data);

    // How many times each sound number has played since start.
    const std::vector<int>& PlayCounts() const { return played_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayMusic(int track);
    void DumpState(nlohmann::json& game) const;

    std::vector<int> played_; // by sound number
};
