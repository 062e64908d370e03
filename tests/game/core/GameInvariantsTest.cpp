// The run's invariants in the running game: a run that keeps them plays on, and each broken
// rule (money changed behind the ledger's back, a reward paid twice, a stored level outside its
// table, something left behind at every return to the hole game, an update over its frame) ends it
// with exit code 5 and one line naming the frame and the rule, and the run's recording up to that
// frame when it keeps one.

#include "game/core/GameInvariants.h"

#include "engine/core/CpuClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/RunRecorder.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/UIController.h"
#include "tests/game/core/CoreFixture.h"

#include <fmt/format.h>
#include <functional>

namespace heft::test {
namespace {

// Spends `seconds` of CPU time in every update.
class SlowUpdate : public Behaviour {
public:
    double seconds = 0.01;
    void Update() override {
        const double until = ThreadCpuSeconds() + seconds;
        while (ThreadCpuSeconds() < until) {
        }
    }
};

struct BrokenRule {
    const char* name;
    std::function<void(Engine&, PrefStore&)> breakIt;
    const char* rule; // part of the line that names it
};

class GameInvariantsTest : public CoreFixture {
protected:
    void StartChecked() {
        GameLaunch launch;
        launch.checkInvariants = true;
        StartGame(launch);
        // Through the first load: the warm-up.
        for (int frame = 0; frame < 60 * 8; ++frame)
            Step();
        ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneAttackHole);
        ASSERT_FALSE(engine().quitRequested()) << "a fresh run keeps every rule";
    }
    // Enters the hole game again and runs through its load.
    void ReturnToTheHoleGame() {
        GameStateManager::SceneAttackHole();
        for (int frame = 0; frame < 60 * 3 && !engine().quitRequested(); ++frame)
            Step();
    }
    // Returns enough times for the first window and one more to be compared.
    void ReturnTwoWindows(const std::function<void()>& beforeEach = {}) {
        for (int i = 0; i < 2 * GameInvariants::kPersistentWindow && !engine().quitRequested(); ++i) {
            if (beforeEach) beforeEach();
            ReturnToTheHoleGame();
        }
    }
    GameInvariants& invariants() {
        return *engine().scenes.Persistent().FindRoot("GameInvariants")->GetComponent<GameInvariants>();
    }
};

TEST_F(GameInvariantsTest, ReturnsToTheHoleGameWithNothingLeftBehindPlayOn) {
    StartChecked();
    LogCapture log;
    ReturnTwoWindows();
    EXPECT_FALSE(engine().quitRequested()) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(invariants().windowsCompared(), 1);
    const nlohmann::json counts = engine().Dump()["counts"];
    for (const char* name : {"objects", "persistentObjects", "persistentTweens", "pooled", "tweens",
                             "routines", "invokes", "timers", "bodies", "listeners"})
        EXPECT_TRUE(counts.contains(name)) << name;
}

TEST_F(GameInvariantsTest, AnObjectLeftInThePersistentSceneAtEveryReturnEndsTheRun) {
    StartChecked();
    LogCapture log;
    ReturnTwoWindows([this] { engine().world.Create("Left behind", &engine().scenes.Persistent()); });
    EXPECT_EQ(engine().exitCode(), GameInvariants::kFailExitCode);
    // Caught by the count of the level played again, whose window closes first.
    EXPECT_TRUE(log.Contains("the counts keep growing at the returns to level 0"))
        << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("): objects ")) << ::testing::PrintToString(log.Lines());
}

class BrokenRuleTest : public GameInvariantsTest, public ::testing::WithParamInterface<BrokenRule> {};

TEST_P(BrokenRuleTest, ABrokenRuleEndsTheRunNamingTheFrameAndTheRule) {
    StartChecked();
    LogCapture log;
    GetParam().breakIt(engine(), prefs);
    for (int frame = 0; frame < 60 * 5 && !engine().quitRequested(); ++frame)
        Step();
    EXPECT_EQ(engine().exitCode(), GameInvariants::kFailExitCode);
    EXPECT_TRUE(log.Contains("invariant broken at frame ")) << GetParam().name;
    EXPECT_TRUE(log.Contains(GetParam().rule)) << GetParam().name;
}

const BrokenRule kBrokenRules[] = {
    {"MoneyBehindTheLedger", [](Engine&, PrefStore&) { PlayerPrefSave::Money(PlayerPrefSave::Money() + 50); },
     "changed without OnChangeMoney"},
    {"RewardPaidTwice",
     [](Engine&, PrefStore&) {
         UIController::instance->OnChangeMoney(100, {"reward", 0});
         UIController::instance->OnChangeMoney(100, {"reward", 0});
     },
     "reward 100 paid twice"},
    {"UpgradeOutsideItsTable", [](Engine&, PrefStore& prefs) { prefs.SetInt("LevelTimer", 999); },
     "LevelTimer is stored as 999, outside the rows of the upgrade table"},
    {"LevelBelowTheTable", [](Engine&, PrefStore& prefs) { prefs.SetInt("LevelCurrent", -1); },
     "LevelCurrent is stored as -1"},
    {"UpdateOverItsFrame",
     [](Engine& engine, PrefStore&) {
         // A budget of its own, the same in every build (the shipped one allows for sanitizers).
         engine.scenes.Persistent().FindRoot("GameInvariants")->GetComponent<GameInvariants>()->frameBudget =
             0.005;
         CreateGameObject("Slow")->AddComponent<SlowUpdate>();
     },
     "over its budget of 5.0 ms"},
};
INSTANTIATE_TEST_SUITE_P(Rules, BrokenRuleTest, ::testing::ValuesIn(kBrokenRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameInvariantsTest, ABrokenRuleSavesTheRunsRecordingAndItsLineNamesTheFile) {
    engine().AddSystem<RunRecorder>(RecordingHeader{}, "", dataDir.str());
    StartChecked();
    LogCapture log;
    PlayerPrefSave::Money(PlayerPrefSave::Money() + 50);
    Step();
    ASSERT_EQ(engine().exitCode(), GameInvariants::kFailExitCode);
    const std::string file =
        dataDir.File(fmt::format("invariant-frame-{}.heftrun", engine().time.frameCount));
    EXPECT_TRUE(log.Contains(fmt::format("changed without OnChangeMoney (the run's recording: {})", file)))
        << ::testing::PrintToString(log.Lines());
    std::string error;
    const std::optional<Recording> recording = Recording::ReadFile(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->lastFrame, engine().time.frameCount) << "up to the frame that broke it";
    EXPECT_EQ(recording->exitCode, GameInvariants::kFailExitCode);
}

} // namespace
} // namespace heft::test
