// The data manager: the first-run reset and the run counter, the time the app was left, the
// single-touch switch, whether the first touch is on a control, and the rules on the run values
// and the tables (the level's row, the payout, the player's damage, the advance after a win).

#include "game/core/DataManager.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LocalDateTime.h"
#include "game/core/PlayerPrefSave.h"
#include "tests/game/core/CoreFixture.h"

#include <ctime>

namespace {

// Drives the game's data manager through a started engine and checks what it writes to the
// preferences and derives from its tables. Tests that depend on earlier runs seed the preference
// store before StartGame, because the run counter and the first-run reset act while the game
// starts. After that, DataManager::instance gives the run values, PlayerPrefSave the stored ones,
// and engine calls such as Pause, Quit and Step supply the events. The rule tests further down
// swap the shipped tables for small ones, so their expected numbers can be worked out by hand.
class DataManagerTest : public heft::test::CoreFixture {};

TEST_F(DataManagerTest, TheFirstRunResetsTheUpgradesAndMoneyAndEveryRunIsCounted) {
    // With no CountPlayGame stored, this start counts as run 1, so both leftovers must be wiped
    // even though the store is not empty.
    prefs.SetInt("LevelTimer", 4); // left over from an install whose run counter was lost
    prefs.SetString("Money", "900");
    StartGame();
    EXPECT_EQ(PlayerPrefSave::CountPlayGame(), 1);
    EXPECT_EQ(PlayerPrefSave::LevelTimer(), 0);
    EXPECT_EQ(PlayerPrefSave::LevelSize(), 0);
    EXPECT_EQ(PlayerPrefSave::LevelPower(), 0);
    EXPECT_EQ(PlayerPrefSave::Money(), 0.0);
    ASSERT_TRUE(DataManager::instance);
    EXPECT_EQ(DataManager::instance->listLevel.size(), 24u) << "the shipped level list";
    EXPECT_FALSE(DataManager::instance->isTest);
}

TEST_F(DataManagerTest, LaterRunsResetNothing) {
    // A stored count of 1 makes this start run 2, which is enough to keep the upgrades and the
    // money.
    prefs.SetInt("CountPlayGame", 1);
    prefs.SetInt("LevelTimer", 4);
    prefs.SetString("Money", "900");
    StartGame();
    EXPECT_EQ(PlayerPrefSave::CountPlayGame(), 2);
    EXPECT_EQ(PlayerPrefSave::LevelTimer(), 4);
    EXPECT_EQ(PlayerPrefSave::Money(), 900.0);
}

TEST_F(DataManagerTest, TheTimeTheAppWasLastLeftIsKept) {
    StartGame();
    // Taken before the pause and compared with "not earlier than", since both times may fall
    // within the same second.
    const std::time_t before = std::time(nullptr);
    engine().Pause(true);
    const std::string first = PlayerPrefSave::TimeExit();
    ASSERT_TRUE(LocalDateTime::Parse(first)) << first;
    EXPECT_GE(*LocalDateTime::Parse(first), before);
    // A marker shows whether a write happened at all; two real times written within one second
    // could look the same.
    prefs.SetString("TimeExit", "marker");
    engine().Pause(false);
    EXPECT_EQ(PlayerPrefSave::TimeExit(), "marker") << "resuming writes nothing";
    engine().Pause(true);
    EXPECT_NE(PlayerPrefSave::TimeExit(), "marker");
    prefs.SetString("TimeExit", "marker");
    engine().Quit();
    EXPECT_TRUE(LocalDateTime::Parse(PlayerPrefSave::TimeExit())) << "quitting writes it too";
}

TEST_F(DataManagerTest, TheTestLevelOptionTurnsTheTestSwitchOn) {
    GameLaunch launch;
    launch.testLevel = 5;
    StartGame(launch);
    EXPECT_TRUE(DataManager::instance->isTest);
    EXPECT_EQ(DataManager::instance->idMapTest, 5);
}

TEST_F(DataManagerTest, TheDuelEntranceStoresTheLevelAndTheRunValuesAHoleGameWouldLeave) {
    prefs.SetInt("CountPlayGame", 1); // not a first run: the Size upgrade is kept
    prefs.SetInt("LevelSize", 2);
    GameLaunch launch;
    launch.testLevel = 7;
    launch.duelPower = 500;
    StartGame(launch);
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), 7);
    EXPECT_FLOAT_EQ(DataManager::instance->totalPowerCurrent, 500);
    EXPECT_EQ(DataManager::instance->LevelSize, 5)
        << "ExpLevel 72, 192 and 492 passed from the upgrade's row 2";

    // Size levels for a power (ExpLevel: 0, 6, 24, 72, 192, 492, ...) from a stored upgrade.
    const struct {
        // The stored upgrade is a floor: power 0 from row 3 stays at 3. A threshold counts once it
        // is reached, so 191 gives 3 and 192 gives 4.
        int stored;
        float power;
        int size;
    } cases[] = {{0, 0, 0}, {0, 5.9f, 0}, {0, 6, 1},   {0, 191, 3}, {0, 192, 4},
                 {3, 0, 3}, {3, 150, 3},  {3, 492, 5}, {0, 1e9f, 9}}; // capped at the weight kinds
    for (const auto& c : cases) {
        PlayerPrefSave::LevelSize(c.stored);
        // The stored upgrade is the starting row, not the run's LevelSize: that is still 5 from
        // the launch when the first case expects 0.
        EXPECT_EQ(DataManager::instance->DeriveLevelSizeForPower(c.power), c.size)
            << c.power << " from " << c.stored;
    }
}

// Tables of its own: three levels and three upgrade rows.
class DataManagerRulesTest : public DataManagerTest {
protected:
    // The tables can be replaced only after StartGame, which creates the instance. A failed
    // assertion here keeps the test body from running with a null pointer.
    void SetUp() override {
        StartGame();
        data = DataManager::instance;
        ASSERT_TRUE(data);
        data->dataGame.DataLevel = {Row(1000, 2), Row(500, 10), Row(400, 1)};
        data->dataGame.DataUpgrade.assign(3, DataUpgrade{});
        data->dataGame.DataUpgrade[1].ExpLevel = 100;
        data->dataGame.DataUpgrade[2].ExpLevel = 800;
    }
    static DataLevel Row(float totalPower, float reward) {
        DataLevel row;
        row.TotalPower = totalPower;
        row.Reward = reward;
        return row;
    }
    DataManager* data = nullptr;
};

TEST_F(DataManagerRulesTest, ThePayoutAndTheDuelsValuesFollowTheTotalPowerOnTheCurrentRow) {
    data->totalPowerCurrent = 1234;
    PlayerPrefSave::LevelCurrent(0);
    // The share is a percentage of the row's TotalPower: 1234 / 1000 * 100 = 123.4. On this row
    // the damage equals the share, and the health is 6.4 times it.
    EXPECT_FLOAT_EQ(data->PowerShare(), 123.4f);
    EXPECT_FLOAT_EQ(data->Payout(), 246.8f) << "Reward 2 for each percent of TotalPower";
    EXPECT_FLOAT_EQ(data->PlayerDamage(), 123.4f);
    EXPECT_FLOAT_EQ(data->PlayerHealth(), 789.76f);
    PlayerPrefSave::LevelCurrent(1);
    EXPECT_EQ(&data->CurrentLevelRow(), &data->dataGame.DataLevel[1]);
    // Row 1 changes both factors: 1234 / 500 * 100 = 246.8 percent, times Reward 10.
    EXPECT_FLOAT_EQ(data->Payout(), 2468) << "the row of the level being played";
    EXPECT_EQ(&data->LevelRow(7), &data->dataGame.DataLevel[2]) << "clamped into the table";
    EXPECT_EQ(&data->LevelRow(-1), &data->dataGame.DataLevel[0]);
}

TEST_F(DataManagerRulesTest, ThePowerBarRunsFromTheThresholdAtTheLevelsIndexToItsTarget) {
    data->totalPowerCurrent = 300;
    // The threshold comes off both sides: (300 - 100) / (500 - 100) = 0.5.
    EXPECT_FLOAT_EQ(data->PowerProgress(1), 0.5f) << "from ExpLevel 100 to TotalPower 500";
    EXPECT_FLOAT_EQ(data->PowerProgress(0), 0.3f) << "from 0 to 1000";
    // Subtracting 800 would leave a negative span, so the bar falls back to 300 / 400.
    EXPECT_FLOAT_EQ(data->PowerProgress(2), 0.75f) << "a threshold (800) over the target (400): from 0";
}

TEST_F(DataManagerRulesTest, AWinAdvancesTheLevelResetsTheUpgradesAndMovesTheAttemptAsAsked) {
    using Attempt = DataManager::AttemptAfterWin;
    using Level = DataManager::LevelAfterWin;
    const struct {
        int level;
        Attempt attempt;
        Level bound;
        // Each case starts at attempt 4, so Restart gives 1 and CountOn gives 5.
        int stored, attempts;
    } cases[] = {{0, Attempt::Restart, Level::UpToLastRow, 1, 1},
                 {2, Attempt::Restart, Level::UpToLastRow, 2, 1}, // the last row stays
                 {2, Attempt::CountOn, Level::Unbounded, 3, 5}};  // the read clamps it
    for (const auto& c : cases) {
        PlayerPrefSave::LevelCurrent(c.level);
        PlayerPrefSave::Attempt(4);
        PlayerPrefSave::LevelTimer(2);
        PlayerPrefSave::LevelSize(1);
        PlayerPrefSave::LevelPower(3);
        data->LevelSize = 2;
        data->AdvanceLevelAfterWin(c.attempt, c.bound);
        // Read straight from the preferences, because the value stored past the last row is the
        // point of the unbounded case; the default of -1 would expose a missing key.
        EXPECT_EQ(prefs.GetInt("LevelCurrent", -1), c.stored) << c.level;
        EXPECT_EQ(PlayerPrefSave::Attempt(), c.attempts) << c.level;
        EXPECT_EQ(PlayerPrefSave::LevelTimer() + PlayerPrefSave::LevelSize() + PlayerPrefSave::LevelPower(),
                  0);
        // The run's own size is cleared along with the stored upgrade; it was set to 2 above so
        // that a skipped reset shows.
        EXPECT_EQ(data->LevelSize, 0);
    }
}

TEST_F(DataManagerTest, OnlyOneFingerIsTrackedFromTheFirstFrame) {
    auto& input = *engine().GetSystem<heft::Input>();
    // Switched on beforehand, so the false below can only come from the game.
    input.multiTouchEnabled = true;
    StartGame();
    Step();
    EXPECT_FALSE(input.multiTouchEnabled);
}

TEST_F(DataManagerTest, CheckClickUIIsTrueOnlyWhileTheFirstTouchIsOnAControl) {
    StartGame();
    auto& input = *engine().GetSystem<heft::Input>();
    input.QueueDown(heft::Vec2(540, 960));
    Step();
    EXPECT_TRUE(DataManager::instance->CheckClickUI()) << "the loading screen takes every touch";
    input.QueueUp(heft::Vec2(540, 960));
    // Long enough for the three-second start-up wait and the scene load after it, so the next
    // press at the same point meets no loading screen.
    RunFor(7); // the loading screen has gone; the main overlay keeps to the top of the screen
    input.QueueDown(heft::Vec2(540, 960));
    Step();
    EXPECT_FALSE(DataManager::instance->CheckClickUI()) << "nothing under the finger";
    input.QueueUp(heft::Vec2(540, 960));
    Step();
    heft::GameObject* canvas = heft::CreateGameObject("Canvas");
    canvas->AddComponent<heft::Canvas>();
    canvas->AddComponent<heft::RectTransform>();
    heft::GameObject* button = heft::CreateGameObject("Button", &canvas->transform);
    auto* rect = button->AddComponent<heft::RectTransform>();
    // Reaches 150 to either side of the centre and 75 above and below it, so a press at (540, 960)
    // lands on the button and one at (100, 200) misses it.
    rect->sizeDelta = heft::Vec2(300, 150); // centred on the canvas
    button->AddComponent<heft::Image>();
    button->AddComponent<heft::Button>();
    // Gives the new canvas and button a frame of their own before the touch arrives.
    Step();
    input.QueueDown(heft::Vec2(540, 960));
    Step();
    EXPECT_TRUE(DataManager::instance->CheckClickUI());
    // The release must be queued before the next press: both are handled in one step, and the
    // finger at (100, 200) is the first touch only once the earlier one has lifted.
    input.QueueUp(heft::Vec2(540, 960));
    input.QueueDown(heft::Vec2(100, 200));
    Step();
    EXPECT_FALSE(DataManager::instance->CheckClickUI());
}

} // namespace
