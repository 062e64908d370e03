// The frame pacer on simulated time: how many frames a loop gets through in ten seconds and
// when it stops trusting vsync.

#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

// Runs a loop from `now` for `seconds` whose frames take `work` seconds each; returns the
// frames it ran and leaves `now` at the end.
int FramesIn(heft::FramePacer& pacer, double seconds, double work, double& now) {
    const double end = now + seconds;
    int frames = 0;
    while (now < end) {
        now += work;
        ++frames;
        now += pacer.NextWait(now);
    }
    return frames;
}

TEST(FramePacerTest, AnUnpacedLoopRunsAtTheRefreshRate) {
    struct Case {
        double refreshHz;
        double work; // seconds of one frame
        int expected;
    };
    const Case cases[] = {
        {0, 0.0, 600},       // an idle loop, refresh unknown: 60 Hz
        {60, 0.0001, 600},   // a cheap frame
        {60, 0.010, 600},    // a frame that leaves some of the period
        {120, 0.0001, 1200}, // a faster display
        {60, 0.025, 400},    // slower than the display: not held back at all
    };
    for (const Case& c : cases) {
        heft::FramePacer pacer(c.refreshHz, false);
        EXPECT_TRUE(pacer.capping());
        double now = 0;
        EXPECT_NEAR(FramesIn(pacer, 10, c.work, now), c.expected, 2) << c.refreshHz << " Hz, work " << c.work;
    }
}

TEST(FramePacerTest, VsyncThatPacesIsTrustedAndWaitsForNothing) {
    heft::FramePacer pacer(60, true);
    double now = 0;
    for (int i = 0; i < 600; ++i) {
        now += 1.0 / 60.0;
        EXPECT_EQ(pacer.NextWait(now), 0.0);
    }
    EXPECT_FALSE(pacer.capping());
}

TEST(FramePacerTest, VsyncThatDoesNotPaceIsCappedAfterOneSecond) {
    heft::FramePacer pacer(60, true);
    // The swap returns at once: thousands of frames in the first second, then the cap.
    double now = 0;
    const int first = FramesIn(pacer, 1.01, 0.0001, now);
    EXPECT_TRUE(pacer.capping());
    EXPECT_GT(first, 5000);
    EXPECT_NEAR(FramesIn(pacer, 10, 0.0001, now), 600, 2) << "once capped, it stays capped";
}

} // namespace
