#pragma once
// Everything the game reads from content/data, checked: the tables and the tuning values the
// scene builders set on their objects. Loaded once by LoadGameContent, before the window opens,
// and handed to every scene builder.

#include "engine/core/Digest.h"
#include "game/audio/AudioTuning.h"
#include "game/bots/SlapAim.h"
#include "game/core/DataGame.h"
#include "game/hole/HoleTuning.h"
#include "game/maps/MapData.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct GameContent {
    std::string dataDir; // the content/data folder the tables came from (maps are relative to it)
    // Of every file as read (ContentFile::digest), in the order read: a recording names it.
    std::uint64_t digest = heft::kFnv1aStart;

    DataGame dataGame;                      // game_data.json
    std::vector<DataItemWeight> DataWeight; // weights.json
    std::vector<Level> listLevel;           // levels.json
    std::vector<MapData> maps;              // each level's map (objLevel), by level index

    // tuning.json
    bool isTest = false;   // force the level idMapTest (also set by --test-level)
    bool autoplay = false; // from --autoplay: a bot plays
    // Headless --autoplay --test-level: the run ends a second after the level does.
    bool quitAfterLevel = false;
    int idMapTest = 0;
    // From --duel-power: the game starts in the duel of idMapTest with this total power.
    std::optional<float> duelPowerTest;
    SlapAim::Aim botAim = SlapAim::Aim::Human; // from --bot-aim
    bool botUnaided = false;                   // from --bot-unaided
    bool checkInvariants = false;              // from --invariants (GameInvariants)
    int levelsToPlay = 0;                      // from --levels: the run ends after that many plays
    std::vector<SkillLevel> skillLevels;       // the duel enemy's section weights, by EnemySkill
    int maxLevelUpgrade = 10;                  // highest level of each upgrade
    HoleTuning hole;                           // the hole game's scene values (section "AttackHole")
    AudioTuning audio;                         // the sound table (section "AudioManager")
    // The whole tuning document, for the sections each scene builder reads itself.
    nlohmann::json tuning = nlohmann::json::object();
};
