#pragma once
// The holder of the game's tables and of the two run values the hole game and the duel share
// (the size level and the total power). Lives in the persistent scene. When it is created it
// resets the profile on the very first run and counts runs; it writes the time the app was
// left on pause and quit; it answers whether the first touch is over a screen control.

#include "engine/core/Component.h"
#include "game/core/DataGame.h"

#include <optional>
#include <vector>

class DataManager : public heft::Behaviour {
public:
    static DataManager* instance; // set in Awake, cleared in OnDestroy

    bool isTest = false; // force the level idMapTest
    int idMapTest = 0;
    // The duel entrance (--duel-power): when set, creation writes idMapTest into LevelCurrent and
    // starts the run values as a hole game that reached this total power would leave them.
    std::optional<float> duelPowerTest;
    DataGame dataGame;
    std::vector<DataItemWeight> DataWeight;
    std::vector<Level> listLevel;
    // Size level of the running hole game: levels gained + the stored Size upgrade, at most
    // (weight kinds − 1). Memory only; 0 at start.
    int LevelSize = 0;
    // Total power: the hole game's experience total (its manager writes it), which the duel and
    // the screens read through the rules below. Memory only.
    float totalPowerCurrent = 0;

    // The duel's player: a slap's base damage (a Yellow one) and the starting health, as shares
    // of the total power.
    static constexpr float kPlayerDamageShare = 0.1f;
    static constexpr float kPlayerHealthShare = 0.64f;

    // The upgrade-table row of `level` (a size, Timer or Power level), clamped into the table,
    // which content keeps longer than the weight kinds.
    const DataUpgrade& UpgradeRow(int level) const;
    // The level-table row of `level`, clamped into the table, which content keeps as long as the
    // level list. The power bar reads it by level index.
    const DataLevel& LevelRow(int level) const;
    // The row of "LevelCurrent": the level being played, or just played until a win advances it
    // (the end screens read it before the advance).
    const DataLevel& CurrentLevelRow() const;
    // Whether the level being played is a bonus level (its entry in the level list).
    bool IsBonusLevel() const;

    // The share of the current level's TotalPower that the total power reached, in percent
    // (single precision).
    float PowerShare() const;
    // What a level play pays, the duel's and the bonus level's alike: the current level's Reward
    // for each percent of its TotalPower reached (PowerShare x Reward, single precision).
    float Payout() const;
    // The power bar of the hole game on `level`: how far the total power has come from the
    // upgrade table's threshold at that index to the level's TotalPower (0 at the threshold, 1 at
    // the target; outside that below 0 or above 1). Where content puts the threshold at or above
    // the target the span would run backwards, so it runs from 0 instead.
    float PowerProgress(int level) const;
    float PlayerDamage() const { return totalPowerCurrent * kPlayerDamageShare; }
    float PlayerHealth() const { return totalPowerCurrent * kPlayerHealthShare; }
    // The experience one weight of kind `idWeight` adds: its worth times the stored Power
    // level's factor.
    float WeightExperience(int idWeight) const;
    // Sets LevelSize from the size levels gained in the running hole game; returns it.
    int DeriveLevelSize(int gained);
    // Sets LevelSize to where a hole game started from the stored Size upgrade ends when its
    // total power reaches `power` (every ExpLevel passed is a size level gained); returns it.
    int DeriveLevelSizeForPower(float power);
    // How a win leaves the attempt count: the end screen and the bonus screen start the next
    // level at attempt 1, the second result screen counts on from the attempt won.
    enum class AttemptAfterWin { Restart, CountOn };
    // How far a win moves "LevelCurrent": to the last row of DataLevel at most, or one on without
    // an upper bound (the second result screen; every read of the level clamps it to the list).
    enum class LevelAfterWin { UpToLastRow, Unbounded };
    // A won level play (a duel, or a bonus level paid out): "LevelCurrent" one on, the size level
    // and the three upgrades back at 0, then the attempt count.
    void AdvanceLevelAfterWin(AttemptAfterWin attempt, LevelAfterWin level = LevelAfterWin::UpToLastRow);
    // The level the hole game plays: with the test switch on the test level (clamped into the
    // list of `levelCount`), otherwise LevelCurrent.
    static int LevelToPlay(bool isTest, int idMapTest, std::size_t levelCount);
    int LevelToPlay() const { return LevelToPlay(isTest, idMapTest, listLevel.size()); }

    // True when the first touch (pointer 0) is over a screen control (false without a UI).
    bool CheckClickUI() const;
    void OnAnimationEndLoading();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
