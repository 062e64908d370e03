// The duel entrance through the real binary: --test-level N --duel-power P stores N as the
// current level and starts in that level's duel with total power P, never loading the hole game,
// with the duel's music.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace heft::test {
namespace {

using nlohmann::json;

TEST(DuelEntranceScenarioTest, TheTestLevelsDuelStartsWithTheGivenPowerAndNoHoleGame) {
    TempDir data;
    // The duel is entered 3 s after start; its loading screen has ended and opened it by 7 s.
    const std::string script = R"({"cmd":"wait","seconds":7}
{"cmd":"dump"}
)";
    const HeftRun run =
        RunHeft({"--headless", "--data-dir", data.str(), "--test-level", "2", "--duel-power", "200"}, script,
                data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    const json& dump = dumps[0];
    EXPECT_EQ(dump["game"]["state"], "SceneSlap");
    EXPECT_EQ(dump["loadedScenes"], json::array({0, 2}));
    EXPECT_EQ(dump["profile"]["LevelCurrent"], 2);
    EXPECT_EQ(dump["game"]["run"]["totalPowerCurrent"], 200.0);
    EXPECT_EQ(dump["game"]["run"]["LevelSize"], 4) << "the size a hole game reaching 200 ends at";
    const json& duel = dump["game"]["duel"];
    EXPECT_EQ(duel["statusSlap"], "PlayerReadySlap") << "opened by the loading screen's end";
    EXPECT_EQ(duel["turn"], "player");
    EXPECT_EQ(duel["player"], json({{"health", 128.0}, {"maxHealth", 128.0}, {"ragdoll", false}}));
    const double enemyHealth = 337.9f; // level 2's, as the game holds it
    EXPECT_EQ(duel["enemy"], json({{"health", enemyHealth}, {"maxHealth", enemyHealth}, {"ragdoll", false}}));
    EXPECT_EQ(duel["lastSection"], nullptr);
    EXPECT_EQ(dump["audio"]["sources"][0]["clip"], "music_duel");
}

// The bot plays the level's duel at the level's TotalPower to its end screen, takes the reward
// and the run quits a second after it was paid, with a final dump.
TEST(DuelEntranceScenarioTest, TheBotPlaysTheDuelAtTotalPowerAndTheRunQuitsOnceTheEndScreenHasPaid) {
    TempDir data;
    std::string script;
    for (int i = 0; i < 120; ++i) // a dump every half second of the duel's first minute
        script += R"({"cmd":"wait","seconds":0.5}
{"cmd":"dump"}
)";
    const HeftRun run = RunHeft({"--headless", "--data-dir", data.str(), "--autoplay", "--test-level", "2",
                                 "--duel-power", "200", "--seed", "4"},
                                script, data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_GE(dumps.size(), 2u);
    const json* result = nullptr;
    for (const json& dump : dumps)
        if (dump["game"].value("duel", json::object()).value("statusSlap", "") == "Result") {
            result = &dump;
            break;
        }
    ASSERT_TRUE(result) << "the duel reached its result";
    const json& duel = (*result)["game"]["duel"];
    const bool won = duel["enemy"]["health"] == 0.0;
    const json& fallen = won ? duel["enemy"] : duel["player"];
    EXPECT_EQ(fallen["health"], 0.0);
    EXPECT_EQ(fallen["ragdoll"], true);
    EXPECT_EQ((won ? duel["player"] : duel["enemy"])["ragdoll"], false);

    const json& last = dumps.back();
    EXPECT_EQ(last["game"]["state"], "SceneSlap") << "quit a second after the payment, before the return";
    const json& end = last["game"]["endGame"];
    EXPECT_EQ(end["paid"], true);
    EXPECT_GT(end["paidAmount"].get<double>(), 0.0);
    EXPECT_NEAR(std::stod(last["profile"]["Money"].get<std::string>()), end["paidAmount"].get<double>(), 1e-3)
        << "a fresh profile's money is the reward";
    if (won) {
        EXPECT_EQ(last["profile"]["LevelCurrent"], 3);
        EXPECT_EQ(last["profile"]["Attempt"], 1);
    } else {
        EXPECT_EQ(last["profile"]["LevelCurrent"], 2);
        EXPECT_EQ(last["profile"]["Attempt"], 2);
    }
    EXPECT_LT(last["gameTime"].get<double>(), 60.0);
}

// The tutorial's buttons are the hole game's: entered straight into the duel of the level it
// shows on, from a fresh profile, the run shows none and ends once the end screen has paid (it
// opened over the new weight's screen, and the bot could not close it).
TEST(DuelEntranceScenarioTest, TheDuelOfTheTutorialsLevelShowsNoTutorial) {
    TempDir data;
    const HeftRun run = RunHeft({"--headless", "--data-dir", data.str(), "--autoplay", "--test-level", "1",
                                 "--duel-power", "1000", "--seconds", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    const json& last = dumps.back();
    EXPECT_EQ(last["game"]["screens"]["Tutorial"], false);
    EXPECT_EQ(last["game"]["endGame"]["paid"], true);
    EXPECT_LT(last["gameTime"].get<double>(), 60.0) << "ended by the payment, not by --seconds";
    EXPECT_FALSE(last["profile"].contains("TutorialStep")) << "still to be shown in the hole game";
}

} // namespace
} // namespace heft::test
