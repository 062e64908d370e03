// Chaos through the real binary: ten thousand random touches on the game the bot plays, with its
// invariants checked every frame, end the run cleanly, the last one lifted.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace heft::test {
namespace {

TEST(ChaosScenarioTest, TenThousandTouchesCrashNothingAndBreakNoInvariant) {
    TempDir data;
    const HeftRun run =
        RunHeft({"--headless", "--invariants", "--chaos", "10000", "--seed", "16", "--data-dir", data.str()});
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    EXPECT_NE(run.err.find("chaos: 10000 events sent"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("invariant broken"), std::string::npos);
}

} // namespace
} // namespace heft::test
