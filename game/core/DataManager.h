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
    // Total power: the hole game's experience total, which the duel reads. Memory only.
    float totalPowerCurrent = 0;

    // The upgrade-table row of `level` (a size, Timer or Power level), clamped into the table,
    // which content keeps longer than the weight kinds.
    const DataUpgrade& UpgradeRow(int level) const;
    // The experience one weight of kind `idWeight` adds: its worth times the stored Power
    // level's factor.
    float WeightExperience(int idWeight) const;
    // Sets LevelSize from the size levels gained in the running hole game; returns it.
    int DeriveLevelSize(int gained);
    // Sets LevelSize to where a hole game started from the stored Size upgrade ends when its
    // total power reaches `power` (every ExpLevel passed is a size level gained); returns it.
    int DeriveLevelSizeForPower(float power);
    // A won duel: "LevelCurrent" one on (never past the last row of DataLevel, which every read
    // of it indexes), and the size level and the three upgrades back at 0. The attempt count is
    // the caller's.
    void AdvanceLevelAfterWin();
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
