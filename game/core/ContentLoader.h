#pragma once
// Loads the game's tables and tuning from a content/data folder and checks everything the
// game relies on content to keep in range:
// - weights.json: at least one weight kind, each with exp > 0;
// - levels.json: at least one level, the first one not a bonus level, each naming its map;
// - tuning.json: skillLevels whose percent entries are not negative and sum to 100;
//   idMapTest and maxLevelUpgrade not negative;
// - game_data.json: DataUpgrade with at least (weight kinds + 1) and (maxLevelUpgrade + 1)
//   rows, Time, Size, Power and Speed > 0, Price >= 0, ExpLevel rising from row to row;
//   DataSlap with at least one row, EnemyHP > 0, EnemyAttack >= 0, EnemySkill a row of
//   skillLevels; DataLevel with a row for every level of the level list, Enemy a row of
//   DataSlap, idNewWeight a row of DataWeight, TotalPower > 0, Reward >= 0; body model and
//   skin indices not negative;
// - maps/*.json: each level's map, checked by MapData::Load, with every weight's kind a row of
//   DataWeight.
// The first problem found ends the load with one line "content error: <file>: <entry>: <rule>".

#include "game/core/GameContent.h"

#include <optional>
#include <string>

class ContentLoader {
public:
    static std::optional<GameContent> Load(const std::string& dataDir, std::string& error);
};
