// Growth that goes on is told from counts that only pass: a window's fewest against the first's.

#include "game/core/GrowthWatch.h"

#include <gtest/gtest.h>

namespace {

TEST(GrowthWatchTest, PassingExtrasLetThroughAndALeakCaughtAtTheWindowsEnd) {
    GrowthWatch watch(4);
    const int quiet[] = {10, 12, 10, 11, 13, 10, 10, 15}; // extras at some samples, the fewest stays 10
    for (int n : quiet)
        EXPECT_EQ(watch.Add({{"objects", n}, {"tweens", 2}}), "");
    EXPECT_EQ(watch.windowsCompared(), 1);

    const int leaking[] = {11, 12, 13, 14}; // one more at every sample
    std::string grown;
    for (int n : leaking)
        grown = watch.Add({{"objects", n}, {"tweens", 2}});
    EXPECT_EQ(grown, "objects 10 -> 11");
    EXPECT_EQ(watch.windowsCompared(), 2);
}

TEST(GrowthWatchTest, FewerThanAtFirstIsNoGrowth) {
    GrowthWatch watch(2);
    for (int n : {5, 5, 3, 4})
        EXPECT_EQ(watch.Add({{"timers", n}}), "");
}

} // namespace
