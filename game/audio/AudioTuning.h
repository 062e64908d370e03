#pragma once
// The sound table of content (tuning.json, section "AudioManager"): which clip of the sound
// bank (game/audio/SoundBank.h) each effect number and each music track plays, and whether the
// music loops. Effect numbers index `audioClips`; `audioClipsBG` holds the tracks, which the game
// flow gives each state (game/core/GameFlow.h: the hole game's 0, the duel's 1). Every key is
// required; a name the bank does not make is an error.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class ContentFile;

struct AudioTuning {
    // The effect numbers the game plays (Parts of the game name them by these numbers).
    static constexpr int kSlapFirst = 0;    // 0-5: slap hits
    static constexpr int kTurnEndFirst = 6; // 6-14: turn ends
    static constexpr int kKnockout = 15;    // a fighter whose health reaches 0
    static constexpr int kPopupClose = 16;  // a screen hiding
    static constexpr int kPopupOpen = 17;   // a screen showing
    static constexpr int kButton = 18;      // a button press
    static constexpr int kWeightAbsorbed = 19;
    static constexpr int kUpgradeTimer = 20;
    static constexpr int kUpgradeSize = 21;
    static constexpr int kUpgradePower = 22;
    static constexpr int kReward = 23; // a stage advanced or a reward collected
    static constexpr int kWallBroken = 24;
    // Ours, after the 25 the game's Parts name.
    static constexpr int kSizeUp = 25;   // a size level gained during play
    static constexpr int kTick = 26;     // each of the last five seconds
    static constexpr int kWellDone = 27; // the map cleared
    static constexpr int kTimeUp = 28;   // the time run out

    std::vector<std::string> audioClips;   // by effect number
    std::vector<std::string> audioClipsBG; // by track
    bool loopMusic = true;

    // Reads the section; false after `file` recorded the first problem.
    bool Load(ContentFile& file, const nlohmann::json& section);
};
