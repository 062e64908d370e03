// The bot plays on as a player would, through the real controls: with money enough it buys
// upgrades before play, the cheapest first (so the three rise together), pays for them with
// money and never for an ad, and the money it spends is booked (the run's invariants hold);
// while the tutorial runs it presses only what the hand points at, and from a fresh profile the
// first level's reward pays for those presses; unaided it buys, boosts and revives nothing.

#include "tests/support/HeftProcess.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempDir.h"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>

namespace heft::test {
namespace {

TEST(BotPlaysOnScenarioTest, WithMoneyItBuysTheCheapestUpgradesFirstBeforePlay) {
    TempDir data;
    std::ofstream(data.File("prefs.json")) << R"({"format": 1, "float": {},
        "int": {"CountPlayGame": 3, "LevelCurrent": 2, "TutorialStep": 3},
        "string": {"Money": "3000", "Gem": "0", "TimeExit": ""}})";
    const HeftRun run = RunHeft({"--headless", "--autoplay", "--invariants", "--ads", "nofill", "--seconds",
                                 "20", "--seed", "1", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_FALSE(dumps.empty()) << run.out;
    const nlohmann::json& profile = dumps.back()["profile"];
    // Each level's price rises: the cheapest first keeps the three within one level.
    const int timer = profile["LevelTimer"], size = profile["LevelSize"], power = profile["LevelPower"];
    EXPECT_GE(std::min({timer, size, power}), 1);
    EXPECT_LE(std::max({timer, size, power}) - std::min({timer, size, power}), 1);
    EXPECT_LT(std::stod(profile["Money"].get<std::string>()), 3000);
    EXPECT_TRUE(dumps.back()["game"]["hole"]["isStartGame"]) << "and then it played";
    EXPECT_EQ(dumps.back()["ads"]["failed"], 0) << "no upgrade asked for an ad";
}

TEST(BotPlaysOnScenarioTest, UnaidedItBuysNoUpgradeAndTakesNoBoostNorRevive) {
    TempDir data;
    std::ofstream(data.File("prefs.json")) << R"({"format": 1, "float": {},
        "int": {"CountPlayGame": 3, "LevelCurrent": 2, "TutorialStep": 3},
        "string": {"Money": "3000", "Gem": "0", "TimeExit": ""}})";
    // Through a whole round, its time-up screen and into the duel.
    const HeftRun run = RunHeft({"--headless", "--autoplay", "--bot-unaided", "--seconds", "50", "--seed",
                                 "1", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_FALSE(dumps.empty()) << run.out;
    const nlohmann::json& end = dumps.back();
    EXPECT_EQ(end["game"]["state"], "SceneSlap");
    EXPECT_EQ(end["profile"].value("LevelTimer", 0), 0);
    EXPECT_EQ(end["profile"].value("LevelSize", 0), 0);
    EXPECT_EQ(end["profile"].value("LevelPower", 0), 0);
    EXPECT_EQ(std::stod(end["profile"]["Money"].get<std::string>()), 3000);
    EXPECT_EQ(end["ads"]["shown"], 0) << "no boost, no revive";
}

TEST(BotPlaysOnScenarioTest, ItFollowsTheTutorialsHandSoItsThreePressesArePaid) {
    ASSERT_TRUE(ShippedContent()) << ShippedContentError();
    // Money for the three first steps and no more: bought by the bot before the hand showed,
    // they would leave the tutorial's presses on the second steps, each an ad.
    const double money = 3 * ShippedContent()->dataGame.DataUpgrade[0].Price;
    TempDir data;
    std::ofstream(data.File("prefs.json")) << fmt::format(R"({{"format": 1, "float": {{}},
        "int": {{"CountPlayGame": 3, "LevelCurrent": 1, "TutorialStep": 0}},
        "string": {{"Money": "{}", "Gem": "0", "TimeExit": ""}}}})",
                                                          money);
    const HeftRun run =
        RunHeft({"--headless", "--autoplay", "--seconds", "15", "--seed", "1", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_FALSE(dumps.empty()) << run.out;
    const nlohmann::json& end = dumps.back();
    EXPECT_EQ(end["profile"]["TutorialStep"], 3);
    EXPECT_EQ(end["profile"]["LevelTimer"], 1);
    EXPECT_EQ(end["profile"]["LevelSize"], 1);
    EXPECT_EQ(end["profile"]["LevelPower"], 1);
    EXPECT_EQ(std::stod(end["profile"]["Money"].get<std::string>()), 0);
    EXPECT_EQ(end["ads"]["shown"], 0) << "no press asked for an ad";
    EXPECT_TRUE(end["game"]["hole"]["isStartGame"]) << "and then it played";
}

TEST(BotPlaysOnScenarioTest, FromAFreshProfileTheFirstLevelsRewardPaysForTheTutorial) {
    TempDir data;
    // Seed 2 takes the first end screen's reward without the ad: the bare reward pays.
    const HeftRun run =
        RunHeft({"--headless", "--autoplay", "--seconds", "60", "--seed", "2", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_FALSE(dumps.empty()) << run.out;
    const nlohmann::json& end = dumps.back();
    ASSERT_EQ(end["profile"]["LevelCurrent"], 1) << "on the second level, where the tutorial runs";
    EXPECT_EQ(end["profile"]["TutorialStep"], 3);
    EXPECT_EQ(end["profile"]["LevelTimer"], 1);
    EXPECT_EQ(end["profile"]["LevelSize"], 1);
    EXPECT_EQ(end["profile"]["LevelPower"], 1);
    EXPECT_EQ(end["ads"]["shown"], 0) << "a new player's first minutes show no ad";
}

} // namespace
} // namespace heft::test
