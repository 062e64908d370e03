#pragma once
// Loads the game's tables and tuning from a content/data folder and checks everything the
// game relies on content to keep in range. Every number must lie in its sane range
// (ContentRanges.h, repeated in content/data/README.md), every key must be one the game reads
// (a misspelt key is an error, not a default), and besides:
// - weights.json: at least one weight kind;
// - levels.json: at least one level, the first one not a bonus level, each naming its map;
// - tuning.json: skillLevels whose percent entries sum to 100; idMapTest a level of the level
//   list; targetMask holding the weights' layer and obtaclesMask not holding it;
// - game_data.json: DataUpgrade with at least (weight kinds + 1) and (maxLevelUpgrade + 1)
//   rows, ExpLevel rising from row to row; DataSlap with at least one row, EnemySkill a row of
//   skillLevels; DataLevel with a row for every level of the level list, Enemy a row of
//   DataSlap, idNewWeight a row of DataWeight;
// - maps/*.json: each level's map, checked by MapData::Load, with every weight's kind a row of
//   DataWeight.
// The first problem found ends the load with one line "content error: <file>: <entry>: <rule>".

#include "game/content/GameContent.h"

#include <optional>
#include <string>

class ContentLoader {
public:
    static std::optional<GameContent> Load(const std::string& dataDir, std::string& error);
};
