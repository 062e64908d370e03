#pragma once
// The game's tables: the data asset DataGame (upgrades, duel enemies, levels) and the rows of
// the two lists the data manager holds (weight kinds, level maps), plus the duel's enemy skill
// weights. Plain records, loaded from content/data (ContentLoader) and only read after that,
// by index, when a value is needed.

#include <string>
#include <vector>

// One step of the upgrade and size progression. The row index is the size level for Size,
// Muscle, ExpLevel and Speed, the Timer level for Time, the Power level for Power, and each
// upgrade's own level for Price.
struct DataUpgrade {
    float Time = 0;     // seconds of the hole game's countdown
    float Size = 1;     // scale of the character, its reach and its timer ring
    int Muscle = 0;     // body model of the character
    float Price = 0;    // money for the next step of an upgrade
    float ExpLevel = 0; // total power at which this size level begins (rises row by row)
    float Power = 1;    // multiplier on each weight's experience
    float Speed = 1;    // multiplier of the base walking speed
};

// One kind of duel enemy.
struct DataSlap {
    float EnemyAttack = 0;  // base damage per slap
    float EnemyHP = 0;      // starting health
    int LevelPartEnemy = 0; // tier of the enemy; informational
    int EnemySkill = 0;     // row of the duel's skillLevels
};

// One level (map and duel), by LevelCurrent.
struct DataLevel {
    int Level = 0;       // the level's number as shown to designers; informational
    int idNewWeight = 0; // weight kind unlocked by winning the duel; 0 unlocks nothing
    int Enemy = 0;       // row of DataSlap
    int Muscle = 0;      // the enemy's body model
    int Face = 0;        // the enemy's skin choices, in this order
    int Hair = 0;
    int Trouser = 0;
    int Beard = 0;
    float Reward = 0;     // money per percent of TotalPower reached
    float TotalPower = 1; // total power that counts as 100 % (> 0)
    float BossKill = 0;   // informational
};

// One weight kind. Its index is the weight's idWeight and the size level needed to lift it.
struct DataItemWeight {
    float exp = 0;           // experience of one weight, before the Power multiplier
    std::string icon;        // sprite shown when the kind is unlocked
    std::string objTemplate; // model of the weight; informational
};

// One level map, by LevelCurrent.
struct Level {
    std::string objLevel; // the map file, relative to content/data (for example "maps/level01.json")
    bool isBonus = false; // no upgrades, no duel: the power is paid out as money
};

// How well a duel enemy slaps: chances in percent of Red, Yellow and Green (entries from index
// 2 on all count as Green). Sums to 100.
struct SkillLevel {
    std::vector<float> percent;
};

struct DataGame {
    std::vector<::DataUpgrade> DataUpgrade;
    std::vector<::DataSlap> DataSlap;
    std::vector<::DataLevel> DataLevel;
};
