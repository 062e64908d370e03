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

using nlohmann::json;

// A stored profile that is not a first run: on LEVEL with MONEY, the tutorial at TUTORIAL_STEP.
void StoreProfile(const TempDir& data, int level, double money, int tutorialStep = 3) {
    std::ofstream(data.File("prefs.json")) << fmt::format(
        R"({{"format": 1, "float": {{}}, "int": {{"CountPlayGame": 3, "LevelCurrent": {}, "TutorialStep": {}}},
            "string": {{"Money": "{}", "Gem": "0", "TimeExit": ""}}}})",
        level, tutorialStep, money);
}

// The final dump of the bot's run with `args` on the profile in `data`; an empty object (and a
// failure) when the run fails.
json PlayTo(const TempDir& data, std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--autoplay", "--data-dir", data.str()});
    const HeftRun run = RunHeft(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    if (dumps.empty()) {
        ADD_FAILURE() << "no dump at the end of the run:\n" << run.out;
        return json::object();
    }
    return dumps.back();
}

double Money(const json& end) {
    return std::stod(end["profile"]["Money"].get<std::string>());
}

TEST(BotPlaysOnScenarioTest, WithMoneyItBuysTheCheapestUpgradesFirstBeforePlay) {
    TempDir data;
    StoreProfile(data, 2, 3000);
    const json end = PlayTo(data, {"--invariants", "--ads", "nofill", "--seconds", "20", "--seed", "1"});
    ASSERT_TRUE(end.contains("profile"));
    const json& profile = end["profile"];
    // Each level's price rises: the cheapest first keeps the three within one level.
    const int timer = profile["LevelTimer"], size = profile["LevelSize"], power = profile["LevelPower"];
    EXPECT_GE(std::min({timer, size, power}), 1);
    EXPECT_LE(std::max({timer, size, power}) - std::min({timer, size, power}), 1);
    EXPECT_LT(Money(end), 3000);
    EXPECT_TRUE(end["game"]["hole"]["isStartGame"]) << "and then it played";
    EXPECT_EQ(end["ads"]["failed"], 0) << "no upgrade asked for an ad";
}

TEST(BotPlaysOnScenarioTest, UnaidedItBuysNoUpgradeAndTakesNoBoostNorRevive) {
    TempDir data;
    StoreProfile(data, 2, 3000);
    // Through a whole round, its time-up screen and into the duel.
    const json end = PlayTo(data, {"--bot-unaided", "--seconds", "50", "--seed", "1"});
    ASSERT_TRUE(end.contains("profile"));
    EXPECT_EQ(end["game"]["state"], "SceneSlap");
    for (const char* upgrade : {"LevelTimer", "LevelSize", "LevelPower"})
        EXPECT_EQ(end["profile"].value(upgrade, 0), 0) << upgrade;
    EXPECT_EQ(Money(end), 3000);
    EXPECT_EQ(end["ads"]["shown"], 0) << "no boost, no revive";
}

// The tutorial's three presses, each paid with money, and no ad: the stored profile's or, from a
// fresh profile, what the first level paid (seed 2 takes that end screen's reward without the ad).
void ExpectTheTutorialPaid(const json& end) {
    ASSERT_TRUE(end.contains("profile"));
    ASSERT_EQ(end["profile"]["LevelCurrent"], 1) << "on the second level, where the tutorial runs";
    EXPECT_EQ(end["profile"]["TutorialStep"], 3);
    for (const char* upgrade : {"LevelTimer", "LevelSize", "LevelPower"})
        EXPECT_EQ(end["profile"][upgrade], 1) << upgrade;
    EXPECT_EQ(end["ads"]["shown"], 0) << "no press asked for an ad";
}

TEST(BotPlaysOnScenarioTest, ItFollowsTheTutorialsHandSoItsThreePressesArePaid) {
    ASSERT_TRUE(ShippedContent()) << ShippedContentError();
    // Money for the three first steps and no more: bought by the bot before the hand showed,
    // they would leave the tutorial's presses on the second steps, each an ad.
    TempDir data;
    StoreProfile(data, 1, 3 * ShippedContent()->dataGame.DataUpgrade[0].Price, 0);
    const json end = PlayTo(data, {"--seconds", "15", "--seed", "1"});
    ExpectTheTutorialPaid(end);
    EXPECT_EQ(Money(end), 0);
    EXPECT_TRUE(end["game"]["hole"]["isStartGame"]) << "and then it played";
}

TEST(BotPlaysOnScenarioTest, FromAFreshProfileTheFirstLevelsRewardPaysForTheTutorial) {
    TempDir data;
    ExpectTheTutorialPaid(PlayTo(data, {"--seconds", "60", "--seed", "2"}));
}

} // namespace
} // namespace heft::test
