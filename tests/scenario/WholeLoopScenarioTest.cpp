// One level as a player plays it, from a fresh profile, by the bots alone (no script, no test
// level): level index 0's hole game, its time-up screen, the duel, the new weight's screen, the
// end screen's reward, and back to the hole game on the next level.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace heft::test {
namespace {

using nlohmann::json;

// The analytics events the run sent, in order: "name levelcurrent".
std::vector<std::string> Events(const TempDir& data) {
    std::vector<std::string> events;
    std::ifstream in(std::filesystem::path(data.str()) / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const json event = json::parse(line);
        const json& level = event["params"].value("levelcurrent", json());
        events.push_back(event["name"].get<std::string>() + (level.is_null() ? "" : " " + level.dump()));
    }
    return events;
}

TEST(WholeLoopScenarioTest, AFreshProfilePlaysTheFirstLevelThroughItsDuelIntoTheNextLevelsHoleGame) {
    TempDir data;
    // The first hole game, its time-up, the duel, its screens and the tutorial take about 56 s of game time.
    const HeftRun run = RunHeft({"--headless", "--autoplay", "--data-dir", data.str(), "--seconds", "65"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << "the dump at the end";
    const json& last = dumps[0];
    EXPECT_EQ(last["game"]["state"], "SceneAttackHole");
    EXPECT_EQ(last["game"]["lastState"], "SceneSlap") << "back from the duel";
    EXPECT_EQ(last["profile"]["LevelCurrent"], 1);
    EXPECT_EQ(last["profile"]["Attempt"], 1);
    EXPECT_EQ(last["game"]["endGame"]["paid"], true);
    EXPECT_FALSE(last["game"]["screens"]["UIEndGame"]);
    EXPECT_TRUE(last["game"]["screens"]["UIMiniGameAttackHole"]) << "the next level's hole game";
    EXPECT_EQ(last["game"]["hud"]["level"], "2");

    // The way there, as the analytics saw it: the first level started, won, the next started.
    const std::vector<std::string> events = Events(data);
    const auto at = [&events](const std::string& e) { return std::find(events.begin(), events.end(), e); };
    ASSERT_NE(at("StartLevel 0"), events.end());
    ASSERT_NE(at("WinSlap 1"), events.end()) << "logged once the level has advanced";
    ASSERT_NE(at("StartLevel 1"), events.end());
    EXPECT_LT(at("StartLevel 0"), at("WinSlap 1"));
    EXPECT_LT(at("WinSlap 1"), at("StartLevel 1"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "WinSlap 1"), 1);
}

} // namespace
} // namespace heft::test
