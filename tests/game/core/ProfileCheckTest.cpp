// The stored profile as the game starts: values out of range are clamped and values of the
// wrong kind fall back for their key alone, each with one line, and nothing else is lost; a
// broken run counter never makes a run look like the first one.

#include "game/core/ProfileCheck.h"

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameSetup.h"
#include "game/core/PlayerPrefSave.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

int CountKept(const heft::test::TempDir& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        n += e.path().filename().string().starts_with("prefs.json.corrupt-");
    return n;
}

// A game started on a profile file written first.
class StartedGame {
public:
    explicit StartedGame(const json& file) {
        heft::Log::SetEchoToStderr(false);
        std::ofstream(data.File("prefs.json")) << file.dump();
        SystemSetup systems = SystemSetup::Game(data.str(), true, false);
        systems.audio = false;
        InstallSystems(engine, std::move(systems));
        started = InstallGame(engine, GameLaunch{});
        if (started) engine.scenes.BuildPersistent();
    }
    heft::test::TempDir data;
    heft::Engine engine;
    bool started = false;
};

// A key as the game reads it.
double Read(const std::string& key) {
    const std::map<std::string, std::function<double()>> readers = {
        {"CountPlayGame", [] { return PlayerPrefSave::CountPlayGame(); }},
        {"TutorialStep", [] { return PlayerPrefSave::TutorialStep(); }},
        {"LevelTimer", [] { return PlayerPrefSave::LevelTimer(); }},
        {"LevelSize", [] { return PlayerPrefSave::LevelSize(); }},
        {"LevelPower", [] { return PlayerPrefSave::LevelPower(); }},
        {"Attempt", [] { return PlayerPrefSave::Attempt(); }},
        {"Money", [] { return PlayerPrefSave::Money(); }},
        {"Music", [] { return PlayerPrefSave::Music(); }},
        {"Sound", [] { return PlayerPrefSave::Sound(); }},
        {"RewardPending", [] { return PlayerPrefSave::RewardPending(); }},
        // As stored: its read clamps anyway, and the invariants check what is stored.
        {"LevelCurrent",
         [] { return heft::Engine::Current().GetSystem<heft::PrefStore>()->GetInt("LevelCurrent"); }},
    };
    return readers.at(key)();
}

// A player some way in: a later run, upgrades, money, sound off.
json Played() {
    return {{"format", 1},
            {"int", {{"CountPlayGame", 7}, {"LevelTimer", 4}, {"LevelSize", 2}, {"LevelCurrent", 5}}},
            {"float", {{"Music", 0.0}}},
            {"string", {{"Money", "900"}}}};
}

TEST(ProfileCheckTest, EachBadValueIsClampedOrFallsBackForItsKeyAloneWithOneLine) {
    const struct {
        const char* map;
        const char* key;
        json stored;
        double expected; // the key read back after start, through PlayerPrefSave
    } cases[] = {
        {"int", "LevelSize", -5, 0},
        {"int", "LevelSize", 2147483647, 11}, // the last row of the upgrade table
        {"int", "LevelTimer", 12, 11},
        {"int", "LevelPower", -1, 0},
        {"int", "CountPlayGame", 2147483647, 2147483647}, // clamped, then counted
        {"int", "CountPlayGame", 10000000000, 2147483647},
        {"int", "CountPlayGame", -4, 2}, // a stored count is a run, even a wrong one
        {"int", "TutorialStep", 9, 3},
        {"int", "Attempt", 0, 1},
        {"int", "Attempt", 2147483647, 1 << 30}, // a billion losses more still fit in 32 bits
        {"int", "LevelCurrent", 9999, 23},       // the last of the 24 levels
        {"int", "LevelCurrent", 24, 23},
        {"int", "LevelCurrent", -1, 0},
        {"float", "Music", 1e39, 1},
        {"float", "Sound", -3, 0},
        // Wrong kinds: the key falls back, the rest of the profile is kept.
        {"string", "CountPlayGame", "7", 2}, // read as an earlier run, then counted
        {"int", "CountPlayGame", 2.5, 2},
        {"int", "CountPlayGame", true, 2},
        {"float", "CountPlayGame", 7, 2},
        {"string", "LevelSize", "2", 0},
        {"int", "Music", 0, 1},
        {"int", "Money", 900, 0},
        {"int", "RewardPending", 35, 0}, // owed as text only: nothing is paid for it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + c.key + " = " + c.stored.dump());
        json file = Played();
        for (const char* map : {"int", "float", "string"})
            file[map].erase(c.key);
        file[c.map][c.key] = c.stored;
        heft::LogCapture log;
        StartedGame game(file);
        ASSERT_TRUE(game.started);
        int lines = 0;
        for (const std::string& line : log.Lines())
            lines += line.starts_with(std::string("profile: ") + c.key + " ");
        EXPECT_EQ(lines, 1) << "one line for the key";
        EXPECT_EQ(CountKept(game.data), 1) << "the file as it was is kept aside";
        const std::string key = c.key;
        const double read = Read(key);
        EXPECT_EQ(read, c.expected);
        // Nothing else was reset, in particular not by a first-run reset.
        if (key != "LevelTimer") {
            EXPECT_EQ(PlayerPrefSave::LevelTimer(), 4);
        }
        if (key != "Money") {
            EXPECT_EQ(PlayerPrefSave::Money(), 900.0);
        }
        if (key != "Music") {
            EXPECT_EQ(PlayerPrefSave::Music(), 0.0f);
        }
        if (key != "LevelCurrent") {
            EXPECT_EQ(PlayerPrefSave::LevelCurrent(), 5);
        }
    }
}

// The screens keep money and gems at 0 or above, so an amount stored below 0 plays as 0: it is
// read as stored, and said.
TEST(ProfileCheckTest, MoneyOrGemsStoredBelowZeroAreReadAsStoredWithOneLine) {
    for (const char* key : {"Money", "Gem"}) {
        SCOPED_TRACE(key);
        json file = Played();
        file["string"][key] = "-5";
        heft::LogCapture log;
        StartedGame game(file);
        ASSERT_TRUE(game.started);
        EXPECT_EQ(log.CountStartingWith(std::string("profile: ") + key +
                                        " is -5, below 0; it is kept at 0 or above"),
                  1);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(game.engine.GetSystem<heft::PrefStore>()->GetString(key), "-5");
    }
}

TEST(ProfileCheckTest, AGoodProfileIsLeftAsItIsWithoutALine) {
    heft::LogCapture log;
    StartedGame game(Played());
    ASSERT_TRUE(game.started);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(CountKept(game.data), 0);
    EXPECT_EQ(PlayerPrefSave::CountPlayGame(), 8);
    EXPECT_EQ(PlayerPrefSave::LevelSize(), 2);
}

} // namespace
