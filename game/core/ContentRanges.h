#pragma once
// The sane range of every number in content/data, in one place; content/data/README.md lists
// the same table for authors. The loader refuses a value outside its range (exit 3, one line),
// so the game never builds a floor it cannot hold in memory, a speed that tunnels through the
// ground, a wall it needs seconds to size, or a look past the models it has.
//
// The bounds are wide around the shipped content (a few times its largest value): they catch
// slips of a digit or a sign, not taste. Indices into other tables (idWeight, Enemy,
// EnemySkill, idNewWeight, idMapTest) are checked against those tables' row counts instead.

#include "game/core/CharacterLook.h"
#include "game/core/ContentRange.h"

namespace ContentRanges {

// Counts of entries.
inline constexpr ContentRange kWeightKinds{1, 50};  // weights.json DataWeight
inline constexpr ContentRange kLevels{1, 500};      // levels.json listLevel, game_data.json DataLevel
inline constexpr ContentRange kUpgradeRows{2, 200}; // DataUpgrade (at least weight kinds + 1)
inline constexpr ContentRange kEnemies{1, 500};     // DataSlap
inline constexpr ContentRange kSkillLevels{1, 50};  // SlapController.skillLevels
inline constexpr ContentRange kSkillPercents{1, 8}; // entries of one skill's percent list
inline constexpr ContentRange kMapWeights{1, 2000};
inline constexpr ContentRange kMapWalls{0, 500};
inline constexpr ContentRange kMapObstacles{0, 500};
inline constexpr ContentRange kMapLedges{0, 200};
inline constexpr ContentRange kMaskLayers{1, 32}; // layer numbers listed in one mask
inline constexpr ContentRange kEffectClips{29,
                                           200}; // AudioManager.audioClips: every sound number the game plays
inline constexpr ContentRange kMusicTracks{2, 2}; // AudioManager.audioClipsBG: the hole game's and the duel's

// weights.json
inline constexpr ContentRange kExp{0, 1e6, true};

// tuning.json
inline constexpr ContentRange kPercent{0, 100};
inline constexpr ContentRange kMaxLevelUpgrade{0, 199};
inline constexpr ContentRange kOriginSpeed{0, 30, true, false, " metres per second"};
inline constexpr ContentRange kGravity{-200, 0, false, true}; // negative pulls down
inline constexpr ContentRange kViewRadius{0, 50, true, false, " metres"};
inline constexpr ContentRange kViewAngle{0, 360, true, false, " degrees"};
inline constexpr ContentRange kJoystickRange{0, 10, true}; // in widths of the stick's base
inline constexpr ContentRange kCameraPitch{0, 90, true, true, " degrees"};
inline constexpr ContentRange kCameraDistance{0, 500, true, false, " metres"};
inline constexpr ContentRange kFieldOfView{0, 180, true, true, " degrees"};
inline constexpr ContentRange kZoomDamping{0, 10, false, false, " seconds"};

// game_data.json, DataUpgrade
inline constexpr ContentRange kTime{0, 3600, true, false, " seconds"};
inline constexpr ContentRange kSize{0, 20, true};
inline constexpr ContentRange kMuscle{0, kMuscleTiers - 1}; // also DataLevel.Muscle
inline constexpr ContentRange kPrice{0, 1e12};
inline constexpr ContentRange kExpLevel{0, 1e9};
inline constexpr ContentRange kPower{0, 1000, true};
inline constexpr ContentRange kSpeed{0, 10, true};
// DataSlap
inline constexpr ContentRange kEnemyAttack{0, 1e9};
inline constexpr ContentRange kEnemyHP{0, 1e9, true};
inline constexpr ContentRange kLevelPartEnemy{0, 1000};
// DataLevel
inline constexpr ContentRange kLevelNumber{0, 1e6};
inline constexpr ContentRange kReward{0, 1e6};
inline constexpr ContentRange kTotalPower{0, 1e9, true};
inline constexpr ContentRange kBossKill{0, 1e9};
// Skin ids (DataLevel and the player's look in tuning.json): below the variants each model has.
inline constexpr ContentRange kFace{0, kSkinVariants.face - 1};
inline constexpr ContentRange kHair{0, kSkinVariants.hair - 1};
inline constexpr ContentRange kTrouser{0, kSkinVariants.trouser - 1};
inline constexpr ContentRange kBeard{0, kSkinVariants.beard - 1};

// maps/*.json (positions x and z must lie on the floor, which the map reader checks)
inline constexpr ContentRange kFloorSide{8, 200, false, false, " metres"};
inline constexpr ContentRange kWeightHeight{0, 50, false, false, " metres"};
inline constexpr ContentRange kWallLevel{0, 15}; // 1.3^15: a wall 100 m wide, half the largest floor
inline constexpr ContentRange kTurn{-360, 360, false, false, " degrees"};  // rotY
inline constexpr ContentRange kPieceSide{0, 200, true, false, " metres"};  // obstacle w, d; ledge w, d
inline constexpr ContentRange kPieceHeight{0, 50, true, false, " metres"}; // obstacle h
inline constexpr ContentRange kLedgeHeight{0, 10, true, false, " metres"};

} // namespace ContentRanges
