// Game states and the scene flow: the first state three seconds after start, loads framed by
// OnShowLoading, the one-second wait in game time, re-entry of the current state, what follows
// each game's result in the flow's table, and the subscriber list's snapshot.

#include "engine/core/Scene.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameFlow.h"
#include "game/core/GameStateManager.h"
#include "game/core/MessageUILoading.h"
#include "tests/game/core/CoreFixture.h"

#include <string>
#include <vector>

namespace {

using heft::LogCapture;
using Observer::Callback;
using Observer::EventDispatcher;

// Records the loading topics and the state notifications it hears.
struct Watcher : heft::Behaviour {
    // One list for both sources, so a test can check how loading topics and state notifications
    // interleave.
    std::vector<std::string> heard;
    void OnShowLoading(const MessageUILoading& m) { heard.push_back(m.isShow ? "show" : "hide"); }
    // The arguments arrive as current, last, but the text reads last first: "None>SceneAttackHole"
    // is a change from None to SceneAttackHole.
    void OnState(GameState current, GameState last, const Observer::Payload&) {
        heard.push_back(std::string(GameStateName(last)) + ">" + std::string(GameStateName(current)));
    }
    // The moment of enabling fixes the watcher's place among the state subscribers, and with it
    // the order of the entries in heard.
    void OnEnable() override {
        EventDispatcher::Instance().RegisterListener(EventID::OnShowLoading,
                                                     Callback::Of(this, &Watcher::OnShowLoading));
        GameStateManager::OnStateChanged.Subscribe(
            GameStateManager::StateDelegate::Of(this, &Watcher::OnState));
    }
    void OnDisable() override {
        GameStateManager::OnStateChanged.Unsubscribe(
            GameStateManager::StateDelegate::Of(this, &Watcher::OnState));
    }
};

class GameStateTest : public heft::test::CoreFixture {
protected:
    // The order matters: StartGame comes first so that the scene controller subscribes ahead of
    // the watcher, which is why "show" is heard before the state change. No frame has run yet, so
    // tests begin with the state still None.
    GameStateTest() {
        StartGame();
        // Each load of a game scene leaves a numbered marker, so copies can be told apart.
        for (int index : {1, 2})
            engine().scenes.Register(index, index == 1 ? "AttackHole" : "Slap", [this, index](heft::Scene&) {
                // The counter is shared by both scenes and goes up at each load: the first hole
                // game leaves "marker 1.1" and an immediate reload leaves "marker 1.2".
                heft::CreateGameObject("marker " + std::to_string(index) + "." + std::to_string(++builds));
            });
        watcher = heft::CreateGameObject("watcher")->AddComponent<Watcher>();
    }
    heft::Scene* Active() { return engine().scenes.GetActiveScene(); }
    // Index 0 is the persistent scene, 1 the hole game and 2 the duel.
    int ActiveIndex() { return Active()->buildIndex(); }
    // Runs until the hole game is the active scene (the start-up wait and the load).
    void RunToFirstState() { RunFor(4.2); }

    int builds = 0;
    Watcher* watcher = nullptr;
};

TEST_F(GameStateTest, TheHoleGameIsEnteredThreeSecondsAfterStartBehindTheLoadingTopics) {
    LogCapture log;
    RunFor(2.9);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::None);
    EXPECT_TRUE(watcher->heard.empty());
    // Brings the total to 3.1 seconds, just past the three-second start, while 2.9 was just short
    // of it.
    RunFor(0.2);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneAttackHole);
    EXPECT_EQ(GameStateManager::LastState(), GameState::None);
    // The scene controller subscribed first: its load routine posts "show" at once.
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"show", "None>SceneAttackHole"}));
    ASSERT_NE(engine().scenes.GetSceneByBuildIndex(1), nullptr) << "the load is done within a frame";
    EXPECT_EQ(ActiveIndex(), 0) << "but the switch waits a second";
    // Now 4.0 seconds in all, with the one-second wait not yet over; the next 0.2 seconds carry it
    // past the switch.
    RunFor(0.9);
    EXPECT_EQ(ActiveIndex(), 0);
    // Still the two entries from before: "hide" is held back until the scene has switched.
    EXPECT_EQ(watcher->heard.size(), 2u);
    RunFor(0.2);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(watcher->heard.back(), "hide");
    EXPECT_EQ(log.CountStartingWith("unload "), 0) << "the first change unloads nothing";
}

TEST_F(GameStateTest, ReEnteringTheCurrentStateReloadsItsScene) {
    // Runs 4.2 seconds: three for the start, one for the wait before the switch, and a margin of
    // 0.2.
    RunToFirstState();
    ASSERT_NE(Active()->FindRoot("marker 1.1"), nullptr);
    watcher->heard.clear();
    // Created after the first load, so an unload line found below belongs to the re-entry.
    LogCapture log;
    GameStateManager::SceneAttackHole();
    EXPECT_EQ(GameStateManager::LastState(), GameState::SceneAttackHole);
    // Checked before any frame runs, so both entries were made inside the SceneAttackHole() call
    // itself.
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"show", "SceneAttackHole>SceneAttackHole"}));
    EXPECT_TRUE(log.Contains("unload SceneAttackHole"));
    RunFor(1.2);
    ASSERT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(Active()->FindRoot("marker 1.1"), nullptr) << "the old copy was unloaded";
    EXPECT_NE(Active()->FindRoot("marker 1.2"), nullptr);
    EXPECT_EQ(engine().scenes.LoadedScenes().size(), 2u) << "persistent + one hole game";
}

TEST_F(GameStateTest, TheDuelReplacesTheHoleGameAndTheMainStateLoadsNothing) {
    RunToFirstState();
    LogCapture log;
    GameStateManager::SceneSlap();
    RunFor(1.2);
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(engine().scenes.GetSceneByBuildIndex(1), nullptr);
    EXPECT_TRUE(log.Contains("unload SceneAttackHole"));

    watcher->heard.clear();
    GameStateManager::SceneMainUI();
    RunFor(1.2);
    // A single entry shows that the state change is announced even though no load frames it with
    // "show" and "hide".
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"SceneSlap>SceneMainUI"})) << "no loading topics";
    EXPECT_EQ(engine().scenes.GetSceneByBuildIndex(2), nullptr);
    // With the duel unloaded and nothing loaded in its place, the persistent scene is the active
    // one.
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(log.ErrorCount(), 0);

    // Leaving SceneMainUI unloads nothing: its scene would be the persistent one.
    GameStateManager::SceneAttackHole();
    RunFor(1.2);
    // The line is logged for the state being left, while the persistent scene stays loaded and no
    // error follows.
    EXPECT_TRUE(log.Contains("unload SceneMainUI"));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(GameStateTest, EachGamesResultLeadsToTheNextAndABonusPayoutToTheNextHoleGame) {
    RunToFirstState();
    watcher->heard.clear();
    GameStateManager::EnterAfterResult(GameState::SceneAttackHole);
    RunFor(1.2);
    EXPECT_EQ(ActiveIndex(), 2);
    GameStateManager::EnterAfterResult(GameState::SceneSlap);
    RunFor(1.2);
    EXPECT_EQ(ActiveIndex(), 1);
    GameStateManager::EnterAfterBonus(GameState::SceneAttackHole);
    RunFor(1.2);
    EXPECT_EQ(ActiveIndex(), 1);
    // The scene controller, subscribed before the watcher, starts each load as it hears the change.
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"show", "SceneAttackHole>SceneSlap", "hide", "show",
                                                        "SceneSlap>SceneAttackHole", "hide", "show",
                                                        "SceneAttackHole>SceneAttackHole", "hide"}));
}

// The table's own rules: every state has its row, a state's scene is build index (state - 1),
// every result leads to a state with a game, and the games from the first state come back to it.
TEST(GameFlowTest, EveryStateHasARowAndTheGamesComeBackToTheFirst) {
    for (const GameState state :
         {GameState::None, GameState::SceneMainUI, GameState::SceneAttackHole, GameState::SceneSlap}) {
        const GameFlowStep& step = GameFlow::Of(state);
        EXPECT_EQ(step.state, state) << GameStateName(state);
        if (step.buildIndex != GameFlowStep::kNoScene) {
            EXPECT_EQ(step.buildIndex, static_cast<int>(state) - 1) << GameStateName(state);
        }
        if (step.afterResult != GameState::None) {
            EXPECT_NE(GameFlow::Of(step.afterResult).buildIndex, GameFlowStep::kNoScene)
                << GameStateName(state);
        }
    }
    ASSERT_TRUE(GameFlow::Of(GameFlow::kFirstState).beginsLevelPlay);
    GameState state = GameFlow::kFirstState;
    int games = 0;
    do {
        state = GameFlow::Of(state).afterResult;
        ++games;
    } while (state != GameFlow::kFirstState && games < 10);
    EXPECT_EQ(games, 2) << "the hole game and the duel";
    EXPECT_TRUE(GameFlow::ResultEndsLevelPlay(GameState::SceneSlap));
    EXPECT_FALSE(GameFlow::ResultEndsLevelPlay(GameState::SceneAttackHole));
}

// A subscriber that unsubscribes another one during a notification.
struct Unsubscriber : heft::Behaviour {
    // Must be set before a notification arrives, since OnState builds a delegate from it.
    Watcher* victim = nullptr;
    int calls = 0;
    // Runs again at the second notification, when the victim is already gone, so removing an
    // absent subscriber has to be harmless.
    void OnState(GameState, GameState, const Observer::Payload&) {
        ++calls;
        GameStateManager::OnStateChanged.Unsubscribe(
            GameStateManager::StateDelegate::Of(victim, &Watcher::OnState));
    }
};

TEST_F(GameStateTest, ANotificationCallsTheSubscribersOfTheMomentItBegan) {
    auto* first = heft::CreateGameObject("first")->AddComponent<Unsubscriber>();
    first->victim = watcher;
    // The watcher subscribed when it was made; re-subscribe it after `first`.
    GameStateManager::OnStateChanged.Unsubscribe(
        GameStateManager::StateDelegate::Of(watcher, &Watcher::OnState));
    // Has to come before the watcher's own subscription. Were the watcher called first, its entry
    // would appear with or without a snapshot and the test would prove nothing.
    GameStateManager::OnStateChanged.Subscribe(
        GameStateManager::StateDelegate::Of(first, &Unsubscriber::OnState));
    GameStateManager::OnStateChanged.Subscribe(
        GameStateManager::StateDelegate::Of(watcher, &Watcher::OnState));
    watcher->heard.clear();
    GameStateManager::SceneSlap();
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"show", "None>SceneSlap"}))
        << "unsubscribed during the notification, still called";
    watcher->heard.clear();
    GameStateManager::SceneSlap();
    // "show" still arrives because it travels over the event bus, a separate registration that the
    // unsubscriber leaves alone; only the state entry is missing.
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"show"}));
}

TEST_F(GameStateTest, TheDumpNamesTheStatesAndTheRunValues) {
    RunToFirstState();
    const nlohmann::json game = engine().Dump()["game"];
    EXPECT_EQ(game["state"], "SceneAttackHole");
    // Only one state change has happened by now, so the last state is still the initial None.
    EXPECT_EQ(game["lastState"], "None");
    EXPECT_EQ(game["run"]["LevelSize"], 0);
    EXPECT_EQ(game["run"]["totalPowerCurrent"], 0.0);
}

} // namespace
