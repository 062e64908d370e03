// The bonus screen on the last level: its payout keeps LevelCurrent on the last row, and still
// sets the three upgrades back to 0 and the attempt to 1, pays the reward once and loads the
// hole game again 3 s later.

#include "game/screens/UIBonusLevel.h"

#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/BaseUI.h"
#include "tests/game/screens/ScreensFixture.h"

namespace heft::test {
namespace {

using Observer::EventDispatcherExtension;

class UIBonusLevelTest : public ScreensFixture {};

TEST_F(UIBonusLevelTest, APayoutOnTheLastLevelKeepsItThereAndStillResetsTheUpgradesAndTheAttempt) {
    RunThroughFirstLoad();
    const std::vector<DataLevel>& levels = DataManager::instance->dataGame.DataLevel;
    const int last = static_cast<int>(levels.size()) - 1;
    PlayerPrefSave::LevelCurrent(last);
    PlayerPrefSave::LevelTimer(3);
    PlayerPrefSave::LevelSize(2);
    PlayerPrefSave::LevelPower(4);
    PlayerPrefSave::Attempt(5);
    const DataLevel& row = levels[static_cast<std::size_t>(last)];
    DataManager::instance->totalPowerCurrent = row.TotalPower; // the whole target gathered
    const double money = PlayerPrefSave::Money();
    EventDispatcherExtension::PostEvent(nullptr, EventID::OnShowUIBonus);
    RunFor(1);
    ASSERT_TRUE(Screen("UIBonusLevel").IsShown());
    Tap("ButtonNextStage");
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), last) << "no row after the last";
    EXPECT_EQ(PlayerPrefSave::LevelTimer(), 0);
    EXPECT_EQ(PlayerPrefSave::LevelSize(), 0);
    EXPECT_EQ(PlayerPrefSave::LevelPower(), 0);
    EXPECT_EQ(DataManager::instance->LevelSize, 0);
    EXPECT_EQ(PlayerPrefSave::Attempt(), 1);
    EXPECT_NEAR(PlayerPrefSave::Money() - money, 100.0 * row.Reward, 1e-3)
        << "100 x Reward for the whole target";
    TapControl("ButtonNextStage");
    EXPECT_NEAR(PlayerPrefSave::Money() - money, 100.0 * row.Reward, 1e-3) << "paid once";
    RunFor(3.1);
    EXPECT_FALSE(Screen("UIBonusLevel").IsShown());
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneAttackHole);
}

} // namespace
} // namespace heft::test
