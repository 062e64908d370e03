// The soak as CI runs it: the bot plays 30 levels from a fresh profile, enough for every map (it
// loses a few duels and plays those levels again), with the run's invariants checked every frame,
// and the final dump counts the plays. scripts/soak plays 200.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace heft::test {
namespace {

TEST(SoakScenarioTest, ThirtyLevelsThroughEveryMapBreakNoInvariant) {
    TempDir data;
    const HeftRun run = RunHeft({"--headless", "--autoplay", "--invariants", "--levels", "30", "--seed", "3",
                                 "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    const auto dumps = run.Dumps();
    ASSERT_FALSE(dumps.empty());
    const nlohmann::json& last = dumps.back();
    EXPECT_EQ(last["game"]["run"]["levelsPlayed"], 30);
    EXPECT_EQ(last["game"]["run"]["levelsWon"].get<int>() + last["game"]["run"]["duelsLost"].get<int>(), 30);
    EXPECT_EQ(last["profile"]["LevelCurrent"], 23) << "the last map reached: every map played";
}

} // namespace
} // namespace heft::test
