/*
 * Turns the profile's stored levels and the content tables into the numbers a level play runs on:
 * thresholds, shares, payouts and experience. Stored levels are read afresh through PlayerPrefSave
 * at each question, while LevelSize and totalPowerCurrent live in memory and reach the dump under
 * "run". Awake has to run first, since the other methods count on a checked profile.
 * AdvanceLevelAfterWin closes the cycle by writing the next level back.
 */
#include "game/core/DataManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/core/LocalDateTime.h"
#include "game/core/PlayerPrefSave.h"
#include "game/core/ProfileCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

DataManager* DataManager::instance = nullptr;

void DataManager::Awake() {
    instance = this;
    // What the file holds, before anything reads it.
    if (auto* prefs = engine().GetSystem<heft::PrefStore>())
        ProfileCheck::Run(*prefs, dataGame, listLevel.size());
    // Tested before the count is raised below, so the reset happens while it is still 0. It also
    // has to precede the duel entrance, whose DeriveLevelSizeForPower adds the stored LevelSize.
    if (PlayerPrefSave::CountPlayGame() == 0) { // the very first run
        PlayerPrefSave::LevelTimer(0);
        PlayerPrefSave::LevelPower(0);
        PlayerPrefSave::LevelSize(0);
        PlayerPrefSave::Money(0);
    }
    PlayerPrefSave::CountPlayGame(PlayerPrefSave::CountPlayGame() + 1);
    if (duelPowerTest) {
        PlayerPrefSave::LevelCurrent(idMapTest);
        totalPowerCurrent = *duelPowerTest;
        DeriveLevelSizeForPower(totalPowerCurrent);
    }
}

void DataManager::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &DataManager::OnAnimationEndLoading));
    engine().AddDumpProvider(this, [this](nlohmann::json& game) {
        game["run"] = {{"LevelSize", LevelSize}, {"totalPowerCurrent", totalPowerCurrent}};
    });
}

void DataManager::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &DataManager::OnAnimationEndLoading));
    engine().RemoveDumpProviders(this);
}

void DataManager::Start() {
    if (heft::Input* input = engine().GetSystem<heft::Input>())
        input->multiTouchEnabled = false; // one finger only
}

void DataManager::OnDestroy() {
    // A manager destroyed after a newer one's Awake leaves the newer pointer alone.
    if (instance == this) instance = nullptr;
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) PlayerPrefSave::TimeExit(LocalDateTime::Now());
}

void DataManager::OnApplicationQuit() {
    PlayerPrefSave::TimeExit(LocalDateTime::Now());
}

const DataUpgrade& DataManager::UpgradeRow(int level) const {
    const auto& rows = dataGame.DataUpgrade;
    return rows[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(rows.size()) - 1))];
}

const DataLevel& DataManager::LevelRow(int level) const {
    const auto& rows = dataGame.DataLevel;
    // With no row the clamp's bounds would be 0 and -1, which std::clamp does not allow.
    HEFT_ASSERT(!rows.empty(), "the level table has no row");
    return rows[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(rows.size()) - 1))];
}

const DataLevel& DataManager::CurrentLevelRow() const {
    return LevelRow(PlayerPrefSave::LevelCurrent());
}

bool DataManager::IsBonusLevel() const {
    return listLevel[static_cast<std::size_t>(PlayerPrefSave::LevelCurrent())].isBonus;
}

float DataManager::PowerShare() const {
    return totalPowerCurrent / CurrentLevelRow().TotalPower * 100.0f;
}

float DataManager::Payout() const {
    return PowerShare() * CurrentLevelRow().Reward;
}

float DataManager::PowerProgress(int level) const {
    float from = UpgradeRow(level).ExpLevel;
    const float target = LevelRow(level).TotalPower;
    // Equal values are caught too, or the division would be by zero. Threshold 100, target 300 and
    // power 150 give 50 / 200 = 0.25; with target 80 and power 40 it is 40 / 80 = 0.5.
    if (target <= from) from = 0;
    return (totalPowerCurrent - from) / (target - from);
}

float DataManager::WeightExperience(int idWeight) const {
    return DataWeight[static_cast<std::size_t>(idWeight)].exp *
           UpgradeRow(PlayerPrefSave::LevelPower()).Power;
}

int DataManager::DeriveLevelSize(int gained) {
    const int limit = static_cast<int>(DataWeight.size()) - 1;
    // With 10 weight kinds, 5 levels gained on a stored 7 give 12, cut to 9. The stored upgrade
    // itself is not changed.
    LevelSize = std::min(gained + PlayerPrefSave::LevelSize(), limit);
    return LevelSize;
}

void DataManager::AdvanceLevelAfterWin(AttemptAfterWin attempt, LevelAfterWin level) {
    const int next = PlayerPrefSave::LevelCurrent() + 1;
    const int last = static_cast<int>(dataGame.DataLevel.size()) - 1;
    // With 5 level rows, a win on index 4 stays at 4 under UpToLastRow and stores 5 under
    // Unbounded. From here on CurrentLevelRow, and so Payout, no longer answers for the level just
    // won unless the index stayed the same.
    PlayerPrefSave::LevelCurrent(level == LevelAfterWin::UpToLastRow ? std::clamp(next, 0, last) : next);
    LevelSize = 0;
    PlayerPrefSave::LevelPower(0);
    PlayerPrefSave::LevelSize(0);
    PlayerPrefSave::LevelTimer(0);
    PlayerPrefSave::Attempt(attempt == AttemptAfterWin::Restart ? 1 : PlayerPrefSave::Attempt() + 1);
}

int DataManager::DeriveLevelSizeForPower(float power) {
    const int stored = PlayerPrefSave::LevelSize();
    const auto rows = static_cast<int>(dataGame.DataUpgrade.size());
    int gained = 0;
    // UpgradeRow clamps, so without the row bound a power above the last threshold would read the
    // last row forever. With thresholds 0, 10, 30, 60, a stored size of 1 and a power of 35, row 2
    // counts and row 3 does not: one level is gained.
    while (stored + gained + 1 < rows && UpgradeRow(stored + gained + 1).ExpLevel <= power)
        ++gained;
    return DeriveLevelSize(gained);
}

int DataManager::LevelToPlay(bool isTest, int idMapTest, std::size_t levelCount) {
    return isTest ? std::clamp(idMapTest, 0, static_cast<int>(levelCount) - 1)
                  : PlayerPrefSave::LevelCurrent();
}

bool DataManager::CheckClickUI() const {
    const heft::UiSystem* ui = engine().GetSystem<heft::UiSystem>();
    return ui && ui->IsPointerOverControl(0);
}

void DataManager::OnAnimationEndLoading() {
    // Registered like every manager's loading listener; the data manager has nothing to start.
}
