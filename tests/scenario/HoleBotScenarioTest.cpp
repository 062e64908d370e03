// The autoplay bot through the real binary: it clears the first level, on each of the first
// maps it gathers most of the experience there is before the time runs out, and on a bonus
// map it is still collecting when the time runs out.

#include "tests/support/HeftProcess.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace heft::test {
namespace {

using nlohmann::json;

// The experience of every weight on the level's map, with a fresh profile's power.
double TotalExperience(const GameContent& content, int level) {
    return content.maps[static_cast<std::size_t>(level)].TotalExperience(content.DataWeight) *
           content.dataGame.DataUpgrade[0].Power;
}

json PlayLevel(int level) {
    TempDir data;
    const HeftRun run = RunHeft(
        {"--headless", "--autoplay", "--test-level", std::to_string(level), "--data-dir", data.str()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    if (dumps.empty()) {
        ADD_FAILURE() << "no dump at the end of the run:\n" << run.out << run.err;
        return json::object();
    }
    return dumps.back();
}

TEST(HoleBotScenarioTest, TheBotClearsTheFirstLevelAndTheRunEndsWithTheMapEmpty) {
    const json end = PlayLevel(0);
    ASSERT_TRUE(end.contains("game")) << end.dump();
    EXPECT_EQ(end["game"]["state"], "SceneAttackHole");
    EXPECT_EQ(end["game"]["hole"]["weightsLeft"], 0);
    EXPECT_EQ(end["game"]["hole"]["isStartGame"], true);
}

TEST(HoleBotScenarioTest, OnEachOfTheFirstFiveMapsTheBotGathersFourFifthsOfTheExperienceInTime) {
    ASSERT_TRUE(ShippedContent()) << ShippedContentError();
    const GameContent& content = *ShippedContent();
    ASSERT_GE(content.maps.size(), 5u);
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const json end = PlayLevel(level);
        ASSERT_TRUE(end.contains("game")) << end.dump();
        const json& hole = end["game"]["hole"];
        const double total = TotalExperience(content, level);
        ASSERT_GT(total, 0);
        EXPECT_GE(hole["ExpCurrent"].get<double>(), 0.8 * total);
        // The tutorial on the second level buys the Timer upgrade: the time is the stored level's.
        const int timer = end["profile"].value("LevelTimer", 0);
        EXPECT_EQ(hole["originTime"].get<double>(),
                  content.dataGame.DataUpgrade[static_cast<std::size_t>(timer)].Time)
            << "in the level's own time, none added";
    }
}

// A bonus level lasts its whole time whatever is left (the first Timer row's, no upgrades), so
// its map holds more than a good player can walk to: the bot, which plays well, never clears
// one, and gathers most of what there is.
TEST(HoleBotScenarioTest, OnEveryBonusMapTheBotIsStillCollectingWhenTheTimeRunsOut) {
    ASSERT_TRUE(ShippedContent()) << ShippedContentError();
    const GameContent& content = *ShippedContent();
    int bonusLevels = 0;
    for (std::size_t level = 0; level < content.listLevel.size(); ++level) {
        if (!content.listLevel[level].isBonus) continue;
        ++bonusLevels;
        SCOPED_TRACE("level " + std::to_string(level));
        const json end = PlayLevel(static_cast<int>(level));
        ASSERT_TRUE(end.contains("game")) << end.dump();
        const json& hole = end["game"]["hole"];
        EXPECT_GT(hole["weightsLeft"].get<int>(), 0) << "the bot cleared a bonus map before its time ran out";
        EXPECT_GE(hole["ExpCurrent"].get<double>(), 0.5 * TotalExperience(content, static_cast<int>(level)))
            << "and still gathered most of it";
    }
    EXPECT_GE(bonusLevels, 1);
}

// Effects show while the bot captures: between two dumps in which the experience rose, the
// pool holds effects showing (the experience texts, the bursts). On a profile that has seen
// the tutorial, which would otherwise hold the second level's play.
TEST(HoleBotScenarioTest, EffectsShowAsTheBotCapturesWeights) {
    TempDir data;
    std::ofstream(data.File("prefs.json")) << R"({"format": 1, "float": {},
        "int": {"CountPlayGame": 2, "LevelCurrent": 1, "TutorialStep": 3},
        "string": {"Money": "0", "Gem": "0", "TimeExit": ""}})";
    std::string script;
    for (int i = 0; i < 24; ++i)
        script += R"({"cmd":"wait","seconds":0.25})"
                  "\n"
                  R"({"cmd":"dump"})"
                  "\n";
    script += R"({"cmd":"quit"})"
              "\n";
    script = R"({"cmd":"wait","seconds":4.5})"
             "\n" +
             script;
    const HeftRun run = RunHeft({"--headless", "--autoplay", "--test-level", "1", "--data-dir", data.str()},
                                script, data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_GE(dumps.size(), 24u) << run.out; // and the bot's own at the end
    int capturesSeen = 0, showing = 0;
    for (std::size_t i = 1; i < dumps.size(); ++i) {
        const json& before = dumps[i - 1]["game"];
        const json& now = dumps[i]["game"];
        ASSERT_TRUE(now.contains("effects")) << now.dump();
        if (now["hole"]["ExpCurrent"].get<double>() <= before["hole"]["ExpCurrent"].get<double>()) continue;
        ++capturesSeen;
        showing += now["effects"].get<int>() > 0 ? 1 : 0;
    }
    EXPECT_GE(capturesSeen, 3);
    EXPECT_EQ(showing, capturesSeen) << "a capture in the last quarter second still shows";
}

} // namespace
} // namespace heft::test
