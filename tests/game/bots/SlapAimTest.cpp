// The power bar's bands and the bot's aim: exact aims land their band every time; the human aim
// lands mostly Green and Yellow and now and then Red.

#include "game/bots/SlapAim.h"

#include "engine/core/Random.h"
#include "game/duel/PowerBar.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// An edge belongs to the band outside it, on both sides of zero: 34.9 is still Green and 35 is
// Yellow, 124.9 is Yellow and 125 is Red.
TEST(PowerBarTest, TheArrowsReadingGivesItsBandWithTheEdgesGoingOutwards) {
    const struct {
        float x;
        ColorSection section;
    } cases[] = {{0, ColorSection::Green},   {34.9f, ColorSection::Green}, {-34.9f, ColorSection::Green},
                 {35, ColorSection::Yellow}, {-35, ColorSection::Yellow},  {124.9f, ColorSection::Yellow},
                 {125, ColorSection::Red},   {-125, ColorSection::Red},    {215, ColorSection::Red},
                 {-215, ColorSection::Red}};
    for (const auto& c : cases)
        EXPECT_EQ(PowerBar::SectionAt(c.x), c.section) << c.x;
}

// The arrow covers 430 units a second, so 0.25 s gives -215 + 107.5 = -107.5. A time before the
// start reads as the left end: -1 expects -215, where a plain two-second repeat would give 215.
TEST(PowerBarTest, TheArrowSweepsFromTheLeftEndAndBackOnceASecondEachWay) {
    const struct {
        float seconds, x;
    } cases[] = {{0, -215}, {0.25f, -107.5f}, {0.5f, 0}, {1, 215},
                 {1.5f, 0}, {2, -215},        {2.5f, 0}, {-1, -215}};
    for (const auto& c : cases)
        EXPECT_NEAR(PowerBar::ArrowX(c.seconds), c.x, 1e-3f) << c.seconds;
}

TEST(SlapAimTest, TheAimIsNamedOnTheCommandLine) {
    EXPECT_EQ(SlapAim::Parse("green"), SlapAim::Aim::Green);
    EXPECT_EQ(SlapAim::Parse("yellow"), SlapAim::Aim::Yellow);
    EXPECT_EQ(SlapAim::Parse("red"), SlapAim::Aim::Red);
    EXPECT_EQ(SlapAim::Parse("human"), SlapAim::Aim::Human);
    // The match is case-sensitive, and an unknown name gives no aim instead of a default one.
    EXPECT_EQ(SlapAim::Parse("Green"), std::nullopt);
    EXPECT_EQ(SlapAim::Parse(""), std::nullopt);
}

TEST(SlapAimTest, AnExactAimLandsItsBandEvenWhenTheTapComesAFrameLate) {
    heft::Random random(7);
    const std::pair<SlapAim::Aim, ColorSection> aims[] = {{SlapAim::Aim::Green, ColorSection::Green},
                                                          {SlapAim::Aim::Yellow, ColorSection::Yellow},
                                                          {SlapAim::Aim::Red, ColorSection::Red}};
    for (const auto& [aim, band] : aims)
        for (int i = 0; i < 100; ++i) {
            const float at = SlapAim(aim).TapTime(random);
            EXPECT_EQ(PowerBar::SectionAt(PowerBar::ArrowX(at)), band);
            // In one frame the arrow moves 430 / 60, about 7.2 units. A Green tap at 30 on the way
            // right would read 37.2, which is Yellow, so the aim has to keep that far from the
            // edge ahead.
            EXPECT_EQ(PowerBar::SectionAt(PowerBar::ArrowX(at + 1.0f / 60)), band) << "a frame late";
        }
}

TEST(SlapAimTest, AHumanLandsMostlyGreenAndYellowAndSometimesRed) {
    heft::Random random(3);
    const SlapAim human;
    std::map<ColorSection, int> landed;
    constexpr int kTaps = 20000;
    for (int i = 0; i < kTaps; ++i) {
        const float at = human.TapTime(random);
        // A negative time would read as the left end and be counted as Red, so it stops the test
        // here.
        ASSERT_GE(at, 0.0f);
        ++landed[PowerBar::SectionAt(PowerBar::ArrowX(at))];
    }
    const auto share = [&](ColorSection s) { return static_cast<double>(landed[s]) / kTaps; };
    // The three shares add up to 1. With 20000 taps the standard deviation of this one is about
    // 0.0035, so the 0.03 margin catches a changed aim, not chance.
    EXPECT_NEAR(share(ColorSection::Green), 0.43, 0.03);
    EXPECT_NEAR(share(ColorSection::Yellow), 0.53, 0.03);
    EXPECT_NEAR(share(ColorSection::Red), 0.04, 0.015);
}

} // namespace
