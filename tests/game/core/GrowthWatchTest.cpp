// Growth that goes on is told from counts that only pass, either way: a later window's fewest
// against the first window's most.

#include "game/core/GrowthWatch.h"

#include <gtest/gtest.h>

namespace {

TEST(GrowthWatchTest, PassingChangesLetThroughAndALeakCaughtOnceItOutgrowsTheStart) {
    GrowthWatch watch(4);
    const int quiet[] = {10, 12, 9, 11, 13, 10, 9, 12}; // up and down around 10
    for (int n : quiet)
        EXPECT_EQ(watch.Add({{"objects", n}, {"tweens", 2}}), "");
    EXPECT_EQ(watch.windowsCompared(), 1);

    std::string grown;
    for (int n = 11; n <= 14; ++n) // one more at every sample: not yet past the start's 12
        EXPECT_EQ(watch.Add({{"objects", n}, {"tweens", 2}}), "");
    for (int n = 15; n <= 18; ++n)
        grown = watch.Add({{"objects", n}, {"tweens", 2}});
    EXPECT_EQ(grown, "objects 12 -> 15");
    EXPECT_EQ(watch.windowsCompared(), 3);
}

} // namespace
