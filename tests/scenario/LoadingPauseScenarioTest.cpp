// The loading wait with the game's time frozen (the settings popup sets the time scale to 0):
// the hole game's scene is loaded but does not become the active scene until time runs again.

#include "engine/core/Scene.h"
#include "game/core/GameStateManager.h"
#include "tests/game/core/CoreFixture.h"

namespace heft::test {
namespace {

class LoadingPauseScenarioTest : public CoreFixture {};

TEST_F(LoadingPauseScenarioTest, TheActiveSceneWaitsWhileTimeIsFrozen) {
    StartGame();
    RunFor(3.1);
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneAttackHole);
    ASSERT_NE(engine().scenes.GetSceneByBuildIndex(1), nullptr);
    Time::SetTimeScale(0);
    RunFor(10);
    EXPECT_EQ(engine().scenes.GetActiveScene()->buildIndex(), 0);
    Time::SetTimeScale(1);
    RunFor(0.9);
    EXPECT_EQ(engine().scenes.GetActiveScene()->buildIndex(), 0) << "the wait goes on where it stopped";
    RunFor(0.2);
    EXPECT_EQ(engine().scenes.GetActiveScene()->buildIndex(), 1);
}

} // namespace
} // namespace heft::test
