// The profile: defaults, the money text written and read back (also text written by devices
// with other number formats), text that is not a number, and the clamped current level.

#include "game/core/PlayerPrefSave.h"

#include "engine/core/Log.h"
#include "game/core/DataManager.h"
#include "game/core/DecimalText.h"
#include "tests/game/core/CoreFixture.h"

#include <cmath>
#include <limits>

namespace {

using heft::LogCapture;

// Checks the static profile accessors against the preference store behind them. Calling an
// accessor with an argument writes and calling it without one reads, so the tests write through
// one side and inspect the other: accessor to raw stored value, or raw text to accessor. Most
// values are stored as plain integers, floats or strings, while money and gems are numbers kept as
// text, which is where the formatting and parsing cases come from.
class PlayerPrefSaveTest : public heft::test::CoreFixture {};

TEST_F(PlayerPrefSaveTest, AFreshProfileReadsEveryDefault) {
    EXPECT_EQ(PlayerPrefSave::CountPlayGame(), 0);
    EXPECT_EQ(PlayerPrefSave::TutorialStep(), 0);
    EXPECT_EQ(PlayerPrefSave::Money(), 0.0);
    EXPECT_EQ(PlayerPrefSave::Gem(), 0.0);
    EXPECT_EQ(PlayerPrefSave::LevelTimer(), 0);
    EXPECT_EQ(PlayerPrefSave::LevelSize(), 0);
    EXPECT_EQ(PlayerPrefSave::LevelPower(), 0);
    EXPECT_EQ(PlayerPrefSave::TimeExit(), "");
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), 0);
    // Attempt starts at 1, unlike the other integers, which start at 0.
    EXPECT_EQ(PlayerPrefSave::Attempt(), 1);
    EXPECT_EQ(PlayerPrefSave::IdLanguage(), 0);
    EXPECT_EQ(PlayerPrefSave::Music(), 1.0f);
    EXPECT_EQ(PlayerPrefSave::Sound(), 1.0f);
    EXPECT_EQ(PlayerPrefSave::Vibration(), 1.0f);
}

// The integers are all different, so two properties sharing or swapping a key would show up as a
// wrong number.
TEST_F(PlayerPrefSaveTest, EveryPropertyIsStoredUnderItsOwnNameWithItsType) {
    PlayerPrefSave::CountPlayGame(4);
    PlayerPrefSave::TutorialStep(3);
    PlayerPrefSave::LevelTimer(2);
    PlayerPrefSave::LevelSize(5);
    PlayerPrefSave::LevelPower(7);
    PlayerPrefSave::TimeExit("2026-01-02 03:04:05");
    PlayerPrefSave::LevelCurrent(6);
    PlayerPrefSave::Attempt(9);
    PlayerPrefSave::IdLanguage(1);
    PlayerPrefSave::Music(0);
    PlayerPrefSave::Sound(0.5f);
    PlayerPrefSave::Vibration(0.25f);
    PlayerPrefSave::Gem(12);
    // The file must be written before the second store opens it; otherwise the values would exist
    // only in memory.
    ASSERT_TRUE(prefs.Save());

    heft::PrefStore reopened(dataDir.str()); // reads the file back
    EXPECT_EQ(reopened.GetInt("CountPlayGame"), 4);
    EXPECT_EQ(reopened.GetInt("TutorialStep"), 3);
    EXPECT_EQ(reopened.GetInt("LevelTimer"), 2);
    EXPECT_EQ(reopened.GetInt("LevelSize"), 5);
    EXPECT_EQ(reopened.GetInt("LevelPower"), 7);
    EXPECT_EQ(reopened.GetString("TimeExit"), "2026-01-02 03:04:05");
    EXPECT_EQ(reopened.GetInt("LevelCurrent"), 6);
    EXPECT_EQ(reopened.GetInt("Attempt"), 9);
    EXPECT_EQ(reopened.GetInt("IdLanguage"), 1);
    // The default of -1 tells a stored zero from a missing key, which would read as -1.
    EXPECT_EQ(reopened.GetFloat("Music", -1), 0.0f);
    EXPECT_EQ(reopened.GetFloat("Sound"), 0.5f);
    EXPECT_EQ(reopened.GetFloat("Vibration"), 0.25f);
    // Read as a string because amounts are stored as text, so a whole number has no decimal part.
    EXPECT_EQ(reopened.GetString("Gem"), "12");
}

TEST_F(PlayerPrefSaveTest, MoneyIsWrittenWithADotAndFifteenDigitsAndReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1234.5"},
        {0, "0"},
        {-0.0, "0"},
        {-250, "-250"},
        {0.1 + 0.2, "0.3"}, // 15 significant digits hide the binary residue
        {123456789012345.0, "123456789012345"},
        {1.5e15, "1.5E+15"},
        {1e100, "1E+100"},
        {0.00001, "1E-05"},
    };
    // The exponent form begins once 15 digits no longer hold the whole part: 123456789012345 has
    // 15 and is written out, while 1.5e15 has 16 and becomes "1.5E+15".
    for (const auto& c : cases) {
        PlayerPrefSave::Money(c.value);
        EXPECT_EQ(prefs.GetString("Money"), c.text) << c.value;
        // The tolerance grows with the value to allow for digits lost beyond the fifteenth. For
        // zero it is zero, so zero must come back exactly.
        EXPECT_NEAR(PlayerPrefSave::Money(), c.value, std::fabs(c.value) * 1e-14) << c.text;
    }
}

TEST_F(PlayerPrefSaveTest, MoneyTextFromOtherNumberFormatsIsRead) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1234,5", 1234.5}, // a "," decimal separator
        {"  42 \n", 42},    // surrounding blanks
        {"+7", 7},
        {"-3.25", -3.25},
        {"1,234.5", 1234.5},    // groups with ",", decimal "."
        {"1.234,5", 1234.5},    // groups with ".", decimal ","
        {"1.234.567", 1234567}, // repeated: groups
        {"1,5E+15", 1.5e15},
        {"2e3", 2000},
        {".5", 0.5},
    };
    for (const auto& c : cases) {
        // Stored directly, because the accessor would rewrite the amount in its own format. When
        // both separators occur, the later one is the decimal mark: "1,234.5" and "1.234,5" both
        // give 1234.5.
        prefs.SetString("Money", c.text);
        EXPECT_DOUBLE_EQ(PlayerPrefSave::Money(), c.value) << c.text;
    }
}

TEST_F(PlayerPrefSaveTest, TextThatIsNotANumberReadsAsZeroWithOneErrorAndIsKept) {
    for (const char* bad :
         {"", "abc", "NaN", "Infinity", "1e400", "1,2,3", "12..5", "1.2.3,4,5", "5 5", "1e", "-", "0x10"}) {
        // A new capture for each text, so the count of one below applies to that text alone.
        LogCapture log;
        prefs.SetString("Gem", bad);
        EXPECT_EQ(PlayerPrefSave::Gem(), 0.0) << bad;
        // The second read is deliberate: it shows that the same bad text is not reported again.
        EXPECT_EQ(PlayerPrefSave::Gem(), 0.0) << bad;
        EXPECT_EQ(log.ErrorCount(), 1) << "one line per bad text, not per read: " << bad;
        EXPECT_EQ(prefs.GetString("Gem"), bad) << "kept until the next write";
    }
    // A normal write replaces the bad text, and reading works again.
    PlayerPrefSave::Gem(3);
    EXPECT_EQ(PlayerPrefSave::Gem(), 3.0);
}

TEST_F(PlayerPrefSaveTest, ANonFiniteAmountIsNotWritten) {
    // A non-zero amount comes first, so a kept value can be told from the default of zero.
    PlayerPrefSave::Money(50);
    LogCapture log;
    PlayerPrefSave::Money(std::numeric_limits<double>::quiet_NaN());
    PlayerPrefSave::Money(std::numeric_limits<double>::infinity());
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(PlayerPrefSave::Money(), 50.0);
}

TEST_F(PlayerPrefSaveTest, LevelCurrentReadsClampedToTheLevelList) {
    auto* data = heft::CreateGameObject("DataManager")->AddComponent<DataManager>();
    // Five levels make 0 to 4 the valid range, so a stored 7 reads as 4 and -3 reads as 0.
    data->listLevel.resize(5);
    // The first element names the pair type, which lets the others be plain braces.
    for (const auto& [stored, read] : {std::pair{7, 4}, {-3, 0}, {4, 4}, {2, 2}}) {
        PlayerPrefSave::LevelCurrent(stored);
        EXPECT_EQ(PlayerPrefSave::LevelCurrent(), read) << stored;
        // Read from the store directly, past the clamp, to show that limiting happens on reading
        // and leaves the saved number alone.
        EXPECT_EQ(prefs.GetInt("LevelCurrent"), stored) << "stored unclamped";
    }
}

} // namespace
