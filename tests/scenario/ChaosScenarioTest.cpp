// Chaos through the real binary: ten thousand random touches on the game the bot plays (half as
// many under the sanitizers, where each costs about eight times as much; scripts/soak sends
// 100,000), with its invariants checked every frame, end the run cleanly, the last one lifted,
// and the bot has played on through them past its first levels.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace heft::test {
namespace {

#ifdef HEFT_SANITIZE
constexpr int kTouches = 5000;
#else
constexpr int kTouches = 10000;
#endif

TEST(ChaosScenarioTest, ThousandsOfTouchesCrashNothingAndBreakNoInvariant) {
    TempDir data;
    const std::string touches = std::to_string(kTouches);
    const HeftRun run = RunHeft({"--headless", "--autoplay", "--invariants", "--chaos", touches, "--seed",
                                 "16", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    EXPECT_NE(run.err.find("chaos: " + touches + " events sent"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("invariant broken"), std::string::npos);
    const auto dumps = run.Dumps();
    ASSERT_FALSE(dumps.empty());
    EXPECT_GE(dumps.back()["game"]["run"]["levelsPlayed"].get<int>(), 2)
        << "the loop goes on under the touches";
}

} // namespace
} // namespace heft::test
