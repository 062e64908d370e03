// The short notation of amounts and durations, with the game's examples and edge cases.

#include "game/core/CurrencyManager.h"

#include "engine/core/Log.h"
#include "game/core/LocalDateTime.h"
#include "tests/support/EngineFixture.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// Tables of inputs and expected texts fix how CurrencyManager shortens amounts, writes durations,
// picks a counting step and measures the time since a stored moment. The calls are static and need
// no engine, so the tests share no state and run in any order. Where a bad input is reported, a
// LogCapture opened just before the call counts the log lines. The offline test builds its inputs
// with LocalDateTime::Format, and the last test checks that form by itself.
TEST(CurrencyManagerTest, ConvertShortensAmountsWithSuffixesAndRoundsHalfToEven) {
    const struct {
        double input;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999.4, "999"},
        {999.5, "1000"},  // 999.5 is even-rounded up to 1000, still
                          // below the K branch
        {998.5, "998"},   // half to even
        {-5000, "-5000"}, // negative amounts are never shortened
        {1000, "1K"},     // no decimal when the rounded value is whole
        {1250, "1,2K"},   // 12.5 rounds to 12
        {1350, "1,4K"},   // 13.5 rounds to 14
        {1500, "1,5K"},
        {12345, "12,3K"},
        {99960, "100K"},
        {123456, "123K"},
        {999500, "1000K"}, // 999.5 rounds to 1000 and keeps K
        {2.5e6, "2,5M"},
        {7.25e9, "7,2B"},
        {3e12, "3T"},
        {1e15, "1aa"},
        {4.56e20, "456ab"},
    };
    // From 100 units up the decimal is dropped: 123456 is 123.456 thousand and gives 123K, while
    // 12345 gives 12,3K. 99960 is 99.96 thousand, which rounds to a whole 100,0 and so loses its
    // decimal too.
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyManager::Convert(c.input), c.text) << c.input;
}

// Suffixes go up by thousands from aa at 1e15, so az stands for 1e90 and is the last. 1.2345e93 is
// 1234.5 of those, and is shown without a suffix.
TEST(CurrencyManagerTest, ConvertBeyondTheLastSuffixLogsAndShowsTheBareQuotient) {
    heft::LogCapture log;
    EXPECT_EQ(CurrencyManager::Convert(1.2345e93), "1234,5");
    EXPECT_TRUE(log.Contains("offline: 1234,5"));
    EXPECT_EQ(CurrencyManager::Convert(1.5e90), "1,5az");
    // The single line belongs to the first call; 1.5e90 still has a suffix and logs nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A lone unit from minutes up keeps the blank that would precede the second one. 90061 seconds is
// 1d 1h 1m 1s, of which the last two are dropped.
TEST(CurrencyManagerTest, ConvertTimeKeepsTheTwoLargestUnitsAndTheirBlank) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "0s"},       {45, "45s"},      {59, "59s"},       {60, "1m "},      {120, "2m "},
        {270, "4m 30s"}, {3600, "1h "},    {3661, "1h 1m"},   {3900, "1h 5m"},  {86399, "23h 59m"},
        {86400, "1d "},  {90000, "1d 1h"}, {183600, "2d 3h"}, {90061, "1d 1h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyManager::ConvertTime(c.seconds), c.text) << c.seconds;
}

TEST(CurrencyManagerTest, ConvertTime2WritesTwoDigitClockFields) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},           {75, "01:15"},          {3599, "59:59"},
        {3600, "01:00:00"},     {3725, "01:02:05"},     {86399, "23:59:59"},
        {86400, "01:00:00:00"}, {90061, "01:01:01:01"}, {100 * 86400, "100:00:00:00"},
        {-5, "00:-05"}, // negative durations keep their sign inside each field
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyManager::ConvertTime2(c.seconds), c.text) << c.seconds;
}

// The smaller of the two amounts picks the step: 50 of 20 counts as 20 and gives 5. 1000 still
// gives 50, 1001 gives 500, and a total of zero or less gives 0.
TEST(CurrencyManagerTest, ReduceMoneyStepsByTheSmallerAmount) {
    const struct {
        double reduce, total;
        float step;
    } cases[] = {
        {5, 100, 1}, {10, 100, 1}, {50, 100, 5},  {100, 1000, 5}, {1000, 5000, 50}, {1001, 5000, 500},
        {50, 20, 5}, {5000, 0, 0}, {5000, -3, 0}, {5000, 8, 1},   {5000, 700, 50},  {9000, 2000, 500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyManager::ReduceMoney(c.reduce, c.total), c.step) << c.reduce << " of " << c.total;
}

TEST(CurrencyManagerTest, OfflineCountsSecondsSinceTheTimeTheAppWasLeft) {
    EXPECT_EQ(CurrencyManager::Offline(""), 0);
    const std::time_t now = std::time(nullptr);
    // The clock is read before the call, so the result can't fall below 90.
    const int seconds = CurrencyManager::Offline(LocalDateTime::Format(now - 90));
    EXPECT_GE(seconds, 90);
    EXPECT_LE(seconds, 92); // the clock may tick meanwhile
    EXPECT_LE(CurrencyManager::Offline(LocalDateTime::Format(now + 3600)), -3598)
        << "a time ahead is negative";

    // Each malformed text must give 0 and log an error: no date at all, a day that doesn't exist,
    // missing seconds, a trailing blank.
    heft::LogCapture log;
    for (const char* bad : {"yesterday", "2026-02-30 10:00:00", "2026-01-01 10:00", "2026-01-01 10:00:00 "})
        EXPECT_EQ(CurrencyManager::Offline(bad), 0) << bad;
    EXPECT_EQ(log.ErrorCount(), 4);
}

TEST(LocalDateTimeTest, TheFixedFormParsesBackToTheSameTime) {
    const std::time_t t = 1767225600 + 12345; // a day in 2026, any zone
    const std::string text = LocalDateTime::Format(t);
    // An assertion, because the character checks below index into the text.
    ASSERT_EQ(text.size(), 19u);
    EXPECT_EQ(text[4], '-');
    EXPECT_EQ(text[10], ' ');
    EXPECT_EQ(text[13], ':');
    EXPECT_EQ(LocalDateTime::Parse(text), t);
}

} // namespace
