// The progress lines' clock: due once each interval of wall time, not before.

#include "engine/core/ProgressTicker.h"

#include <gtest/gtest.h>

namespace heft::test {
namespace {

TEST(ProgressTickerTest, ALineIsDueOnceEachIntervalAndNotBefore) {
    ProgressTicker hourly(3600);
    EXPECT_FALSE(hourly.Due()) << "the first line comes an interval after the start";
    ProgressTicker always(0);
    EXPECT_TRUE(always.Due());
    EXPECT_TRUE(always.Due());
    EXPECT_GE(always.Elapsed(), 0.0);
}

} // namespace
} // namespace heft::test
