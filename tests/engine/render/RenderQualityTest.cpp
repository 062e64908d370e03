// The render quality fitting itself to a device: frames that keep to the display's rate lower
// nothing; frames that miss it step down until they keep to it; the level above is tried again
// ever more rarely when the device cannot hold it; a pin holds.

#include "engine/render/RenderQuality.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace heft::test {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

// A device behind vsync: a frame of `cost` seconds is shown at the next refresh after it.
double Shown(double cost) {
    return std::max(1.0, std::ceil(cost / kPeriod - 1e-9)) * kPeriod;
}

struct Played {
    double seconds = 0;
    int changes = 0;
    int lowest = 0; // the highest index (the lowest quality) it reached
};

// Runs `seconds` of frames whose cost at each level `cost` gives.
Played Play(RenderQuality& quality, double seconds, const std::function<double(int level)>& cost) {
    Played run;
    int last = quality.level();
    while (run.seconds < seconds) {
        const double interval = Shown(cost(quality.level()));
        quality.ReportFrame(interval);
        run.seconds += interval;
        run.changes += quality.level() != last;
        last = quality.level();
        run.lowest = std::max(run.lowest, last);
    }
    return run;
}

TEST(RenderQualityTest, ADeviceThatKeepsUpIsNeverLowered) {
    RenderQuality quality(kPeriod);
    const Played run = Play(quality, 120, [](int) { return 0.004; }); // a fast frame clock
    EXPECT_EQ(run.lowest, 0);
    EXPECT_EQ(quality.current().samples, 4);
    EXPECT_EQ(quality.current().scale, 1.0f);
    // One slow frame now and then (a load, a hitch) moves nothing either: windows judge medians.
    int frame = 0;
    const Played hitches = Play(quality, 60, [&frame](int) { return ++frame % 20 == 0 ? 0.2 : 0.004; });
    EXPECT_EQ(hitches.lowest, 0);
}

TEST(RenderQualityTest, MissedFramesStepDownToTheFirstLevelThatKeepsUpWithinSeconds) {
    // Only the scaled levels keep up (the 3D view's fill is the cost).
    const auto cost = [](int level) { return level >= 3 ? 0.012 : 0.030; };
    RenderQuality quality(kPeriod);
    const Played first = Play(quality, 3, cost);
    EXPECT_EQ(quality.level(), 3) << "down one level per window of missed frames";
    EXPECT_EQ(RenderQuality::Level(3).scale, 0.75f);
    EXPECT_EQ(first.lowest, 3) << "it stops where frames keep up";
}

TEST(RenderQualityTest, ADeviceThatDrawsAFewFramesASecondStepsFarAtOnce) {
    // 3.5 frames a second at the best level, a little over 24 at the lowest.
    constexpr int kLowest = RenderQuality::kLevelCount - 1;
    const auto cost = [](int level) { return level == kLowest ? 0.040 : 0.28; };
    RenderQuality quality(kPeriod);
    Play(quality, 2.5, cost);
    EXPECT_EQ(quality.level(), kLowest);
    EXPECT_STREQ(quality.current().name, "ratio2");
    EXPECT_EQ(quality.current().maxPixelRatio, 2.0f)
        << "the lowest also draws the browser's canvas at two pixels a point";
    EXPECT_EQ(RenderQuality::Level(kLowest - 1).maxPixelRatio, 0.0f)
        << "every other level at the device's own";
}

TEST(RenderQualityTest, ALevelTheDeviceCannotHoldIsTriedEverMoreRarely) {
    const auto cost = [](int level) { return level >= 2 ? 0.012 : 0.030; };
    RenderQuality quality(kPeriod);
    const Played run = Play(quality, 600, cost); // ten minutes
    EXPECT_EQ(quality.level(), 2);
    EXPECT_EQ(run.lowest, 2);
    // Down from the best to level 2 (2 changes), then each try up and back (2 changes) after 4, 8,
    // 16, ... 128 s held: a handful in ten minutes, not one every few seconds.
    EXPECT_LE(run.changes, 2 + 2 * 9);
    EXPECT_GE(run.changes, 2 + 2 * 3) << "it does try the level above again";
}

TEST(RenderQualityTest, ItStepsBackUpWhenTheDeviceCanHoldMoreAndStaysThere) {
    bool heavy = true; // a heavy scene, then a light one
    const auto cost = [&heavy](int level) { return heavy && level < 4 ? 0.030 : 0.008; };
    RenderQuality quality(kPeriod);
    Play(quality, 10, cost);
    EXPECT_EQ(quality.level(), 4);
    heavy = false;
    Play(quality, 60, cost);
    EXPECT_EQ(quality.level(), 0) << "each level above held, so each was kept";
    const Played after = Play(quality, 60, cost);
    EXPECT_EQ(after.changes, 0);
}

TEST(RenderQualityTest, APinHoldsWhateverTheFramesAndTheDumpSaysWhich) {
    RenderQuality quality(kPeriod);
    quality.Pin(RenderQuality::Find("msaa2"));
    Play(quality, 20, [](int) { return 0.1; });
    EXPECT_EQ(quality.level(), 1);
    nlohmann::json dump;
    quality.Dump(dump);
    EXPECT_EQ(dump["render"]["quality"],
              (nlohmann::json{{"level", "msaa2"}, {"samples", 2}, {"scale", 1.0}, {"pinned", true}}));
    quality.Pin(std::nullopt); // auto again, from the best
    EXPECT_EQ(quality.level(), 0);
    EXPECT_FALSE(quality.pinned());
    EXPECT_FALSE(RenderQuality::Find("ultra").has_value());
}

} // namespace
} // namespace heft::test
