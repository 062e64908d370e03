// The game's analytics events in analytics.jsonl: the initialisation event once the sink is
// ready, every event of the game with the current level, and a sink that cannot start, which
// leaves the game playable and still takes the events.

#include "game/services/AnalyticManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AnalyticsSink.h"
#include "game/core/DataManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "tests/game/core/CoreFixture.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace heft::test {
namespace {

// Checks analytics from the static send functions through to the JSON lines the sink writes, one
// event a line, read back here in the order sent. The first test runs in the fixture's game and
// compares the file with a table of expected names. The second builds its own engine, because the
// sink's file must be blocked before the systems are installed. A missing file reads as no events,
// while a malformed line throws and fails the test. The sink has to be flushed before its file is
// read.
std::vector<nlohmann::json> Events(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

// Needs the persistent scene to be built already, as the root found is used without a check.
const AnalyticManager* Manager(Engine& engine) {
    return engine.scenes.Persistent().FindRoot("AnalyticManager")->GetComponent<AnalyticManager>();
}

class AnalyticManagerTest : public CoreFixture {
protected:
    AnalyticsSink& sink() { return *engine().GetSystem<AnalyticsSink>(); }
};

TEST_F(AnalyticManagerTest, TheBeaconComesOnceTheSinkIsReadyAndEveryEventCarriesTheCurrentLevel) {
    const LogCapture log;
    StartGame();
    // Set before any event of the table is sent, so all of them must carry level 4.
    PlayerPrefSave::LevelCurrent(4);
    Step(2);
    EXPECT_TRUE(log.Contains("init beacon"));
    EXPECT_EQ(Manager(engine())->App(), sink().DefaultApp());
    EXPECT_NE(Manager(engine())->App(), nullptr);
    // Each row pairs a send function with the name it must write; the expected counts below follow
    // the table's size, so a new event needs only a new row.
    const struct {
        void (*send)();
        const char* name;
    } events[] = {
        {AnalyticManager::LogEventButtonUpgradeTimer, "ButtonUpgradeTimer"},
        {AnalyticManager::LogEventButtonAdsUpgradeTimer, "ButtonAdsUpgradeTimer"},
        {AnalyticManager::LogEventButtonUpgradeSize, "ButtonUpgradeSize"},
        {AnalyticManager::LogEventButtonAdsUpgradeSize, "ButtonAdsUpgradeSize"},
        {AnalyticManager::LogEventButtonUpgradePower, "ButtonUpgradePower"},
        {AnalyticManager::LogEventButtonAdsUpgradePower, "ButtonAdsUpgradePower"},
        {AnalyticManager::LogEventBtnAdsSpeed, "BtnAdsSpeed"},
        {AnalyticManager::LogEventBtnAdsMagnet, "BtnAdsMagnet"},
        {AnalyticManager::LogEventBtnAdsTime, "BtnAdsTime"},
        {AnalyticManager::LogEventBtnAdsTimeOut, "BtnAdsTimeOut"},
        {AnalyticManager::LogEventBtnAdsRewardEndGame, "BtnAdsRewardEndGame"},
        {AnalyticManager::LogEventBtnreplay, "Btnreplay"},
        {AnalyticManager::LogEventBtnZoom, "BtnZoom"},
        {AnalyticManager::LogEventClearMap, "ClearMap"},
        {AnalyticManager::LogEventWinSlap, "WinSlap"},
        {AnalyticManager::LogEventLoseSlap, "LoseSlap"},
        {AnalyticManager::LogEventStartLevel, "StartLevel"},
    };
    for (const auto& e : events)
        e.send();
    // The level is looked up at each send, so this changes only the event that follows.
    PlayerPrefSave::LevelCurrent(999); // beyond the last level: read clamped
    AnalyticManager::LogEventWinSlap();
    // Brings the file up to date before it is read back.
    sink().Flush();

    const std::vector<nlohmann::json> written = Events(dataDir.File("analytics.jsonl"));
    // 17 events in the table, plus the beacon before them and the extra WinSlap after them, make
    // 19. A shorter file stops the test here, before the indexing below.
    ASSERT_EQ(written.size(), std::size(events) + 2);
    EXPECT_EQ(written[0]["name"], "Init_Beacon");
    EXPECT_EQ(written[0]["params"], (nlohmann::json{{"total_join", ""}}));
    std::set<std::string> names{"Init_Beacon"};
    for (std::size_t i = 0; i < std::size(events); ++i) {
        EXPECT_EQ(written[i + 1]["name"], events[i].name);
        EXPECT_EQ(written[i + 1]["params"], (nlohmann::json{{"levelcurrent", 4}})) << events[i].name;
        names.insert(events[i].name);
    }
    // A set drops duplicates, so two events sharing a name would leave fewer than 17 + 1 = 18. The
    // second WinSlap is not inserted.
    EXPECT_EQ(names.size(), std::size(events) + 1) << "every event has a name of its own";
    // Levels count from 0, so a list of 24 would clamp 999 to 23.
    const int last = static_cast<int>(DataManager::instance->listLevel.size()) - 1;
    EXPECT_EQ(written.back()["params"]["levelcurrent"], last);
}

TEST(AnalyticManagerStartTest, ASinkThatCannotStartLeavesTheGamePlayableAndStillTakesEvents) {
    TempDir dataDir;
    // A folder of that name makes opening the file for writing fail; it must exist before the sink
    // starts.
    std::filesystem::create_directory(dataDir.File("analytics.jsonl")); // in the way of the file
    const LogCapture log;
    Log::SetEchoToStderr(false);
    Engine engine;
    SystemSetup systems = SystemSetup::Game(dataDir.str(), true, false);
    systems.audio = false;
    InstallSystems(engine, std::move(systems));
    ASSERT_TRUE(InstallGame(engine, GameLaunch{}));
    engine.scenes.BuildPersistent();
    // 240 frames of 1/60 s are four seconds of play, enough to get from the start into the hole
    // game.
    for (int i = 0; i < 60 * 4; ++i)
        engine.Frame(1.0 / 60.0);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneAttackHole) << "the game goes on";
    EXPECT_TRUE(log.Contains("Could not resolve all Beacon dependencies: Unavailable"));
    // One line over all those frames, so the failure is not reported again each frame.
    EXPECT_EQ(log.CountStartingWith("analytics: cannot write"), 1);
    EXPECT_FALSE(log.Contains("init beacon"));
    EXPECT_EQ(Manager(engine)->App(), nullptr);
    AnalyticManager::LogEventBtnZoom();
    // Counts events handed to the sink, not lines written. It is exactly 1 because the beacon was
    // never sent.
    EXPECT_EQ(engine.GetSystem<AnalyticsSink>()->sent(), 1) << "handed over all the same";
    EXPECT_EQ(engine.Dump()["analytics"]["state"], "unavailable");
}

} // namespace
} // namespace heft::test
