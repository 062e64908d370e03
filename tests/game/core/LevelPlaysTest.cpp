// The run's count of level plays: a duel's result counts once (its new-weight screen and its
// reward screen are one play), a bonus level counts when its payout leads into the next hole
// game, and with a number to play the run ends at the return to the hole game after the last.

#include "game/core/LevelPlays.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "tests/game/core/CoreFixture.h"

namespace heft::test {
namespace {

class LevelPlaysTest : public CoreFixture {
protected:
    void Enter(void (*enter)(const Observer::Payload&)) {
        enter({});
        Step(60 * 4); // through the load
    }
    void Post(EventID id, const Observer::Payload& payload = {}) {
        Observer::EventDispatcher::Instance().PostEvent(id, payload);
    }
    LevelPlays& plays() {
        return *engine().scenes.Persistent().FindRoot("LevelPlays")->GetComponent<LevelPlays>();
    }
    nlohmann::json Run() { return engine().Dump()["game"]["run"]; }
};

TEST_F(LevelPlaysTest, DuelResultsAndBonusPayoutsAreOnePlayEachAndTheCountEndsTheRun) {
    GameLaunch launch;
    launch.levelsToPlay = 3;
    StartGame(launch);
    Step(60 * 8);

    Enter(GameStateManager::SceneSlap);
    Post(EventID::OnShowUINewWeight, true);
    Post(EventID::OnShowUIEndGameSlap, true); // after the new weight: the same play
    EXPECT_EQ(Run()["levelsPlayed"], 1);
    EXPECT_EQ(Run()["levelsWon"], 1);

    Enter(GameStateManager::SceneAttackHole);
    Post(EventID::OnShowUIEndGameSlap, false); // not in a duel: nothing
    Enter(GameStateManager::SceneSlap);
    Post(EventID::OnShowUIEndGameSlap, false);
    EXPECT_EQ(Run()["duelsLost"], 1);

    Enter(GameStateManager::SceneAttackHole);
    Post(EventID::OnShowUIBonus);
    EXPECT_EQ(Run()["levelsPlayed"], 2) << "paid out when the game goes on";
    EXPECT_FALSE(engine().quitRequested());
    GameStateManager::SceneAttackHole();
    Step();
    EXPECT_EQ(Run()["levelsPlayed"], 3);
    EXPECT_EQ(Run()["levelsWon"], 2);
    EXPECT_FALSE(engine().quitRequested()) << "the reward is booked before the run ends";
    Step(60 * 4);
    EXPECT_TRUE(engine().quitRequested()) << "at the return to the hole game after the third play";
    EXPECT_EQ(engine().exitCode(), 0);
}

// A long run says how far it got, on the wall clock (here every frame).
TEST_F(LevelPlaysTest, ARunWithACountSaysHowFarItGotInAProgressLine) {
    GameLaunch launch;
    launch.levelsToPlay = 25;
    StartGame(launch);
    plays().progressSeconds = 0;
    Step(60 * 8); // past the start's own entry into the hole game
    Enter(GameStateManager::SceneSlap);
    Post(EventID::OnShowUIEndGameSlap, false);
    LogCapture log;
    Step();
    EXPECT_EQ(log.CountStartingWith("progress: 1 of 25 level plays (0 won, 1 duels lost), LevelCurrent 0, "),
              1);
}

} // namespace
} // namespace heft::test
