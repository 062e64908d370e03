// The game's start-up through the real binary: a fresh profile, the hole game three seconds
// after start behind the loading wait, the second run on the same profile, the first-frame
// probe, and bad content stopping the start with exit code 3.

#include "engine/platform/DataDirLock.h"
#include "tests/support/HeftProcess.h"
#include "tests/support/SourcePath.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace heft::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Lines of the log (stderr) holding `text`.
int CountLinesWith(const std::string& log, const std::string& text) {
    std::istringstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(text) != std::string::npos;
    return n;
}

TEST(StartupScenarioTest, AFreshProfileReachesTheHoleGameAndASecondRunResetsNothing) {
    TempDir data;
    const std::string script = R"({"cmd":"wait","seconds":2.5}
{"cmd":"dump"}
{"cmd":"wait","seconds":2.0}
{"cmd":"dump"}
)";
    const HeftRun first = RunHeft({"--headless", "--data-dir", data.str()}, script, data.str());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto dumps = first.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << first.out;
    EXPECT_EQ(dumps[0]["game"]["state"], "None");
    EXPECT_EQ(dumps[0]["activeScene"], 0);
    const json& at45 = dumps[1];
    EXPECT_EQ(at45["game"]["state"], "SceneAttackHole");
    EXPECT_EQ(at45["game"]["lastState"], "None");
    EXPECT_EQ(at45["loadedScenes"], json::array({0, 1}));
    EXPECT_EQ(at45["activeScene"], 1);
    EXPECT_EQ(at45["profile"]["CountPlayGame"], 1);
    EXPECT_EQ(at45["profile"]["Money"], "0");
    EXPECT_EQ(at45["game"]["run"]["LevelSize"], 0);
    EXPECT_EQ(CountLinesWith(first.err, "unload "), 0) << first.err;

    // Between runs the player has money and an upgrade.
    const std::string prefsPath = data.File("prefs.json");
    json prefs = ReadJson(prefsPath);
    prefs["string"]["Money"] = "750";
    prefs["int"]["LevelTimer"] = 3;
    std::ofstream(prefsPath) << prefs.dump();

    const HeftRun second =
        RunHeft({"--headless", "--data-dir", data.str()}, "{\"cmd\":\"dump\"}\n", data.str());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto again = second.Dumps();
    ASSERT_EQ(again.size(), 1u) << second.out;
    EXPECT_EQ(again[0]["profile"]["CountPlayGame"], 2);
    EXPECT_EQ(again[0]["profile"]["Money"], "750");
    EXPECT_EQ(again[0]["profile"]["LevelTimer"], 3);
}

TEST(StartupScenarioTest, TheFirstFrameProbeSaysSoOnceAndEndsTheRunAfterOneFrame) {
    // What --bench startup times the game by.
    TempDir data;
    const HeftRun run = RunHeft({"--headless", "--first-frame", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "first frame\n");
    EXPECT_TRUE(fs::exists(data.File("prefs.json"))) << "a fresh profile, saved as a first start saves it";
}

TEST(StartupScenarioTest, ASecondCopyOnTheSameDataDirectoryStopsWithExitCodeFourAndTouchesNothing) {
    TempDir data;
    {
        DataDirLock running; // as a first copy of the game holds it
        std::string error;
        ASSERT_TRUE(running.Acquire(data.str(), error)) << error;
        const HeftRun second = RunHeft({"--headless", "--data-dir", data.str(), "--seconds", "1"});
        EXPECT_EQ(second.exitCode, 4) << second.err;
        EXPECT_EQ(CountLinesWith(second.err, "is in use by another running copy of the game"), 1)
            << second.err;
        EXPECT_FALSE(fs::exists(data.File("heft.log"))) << "the first copy's log is not truncated";
        EXPECT_FALSE(fs::exists(data.File("prefs.json")));
    }
    // Copies started four at a time: each one either runs and counts its run, or stops with
    // exit code 4; no run's count is lost to another's save.
    int ran = 0;
    for (int round = 0; round < 5; ++round) {
        std::vector<std::future<HeftRun>> runs;
        for (int i = 0; i < 4; ++i)
            runs.push_back(std::async(std::launch::async, [&] {
                return RunHeft({"--headless", "--data-dir", data.str(), "--seconds", "2"});
            }));
        for (auto& r : runs) {
            const HeftRun run = r.get();
            ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 4) << run.exitCode << "\n" << run.err;
            EXPECT_EQ(CountLinesWith(run.err, "error: "), run.exitCode == 4 ? 1 : 0) << run.err;
            ran += run.exitCode == 0;
        }
    }
    EXPECT_GE(ran, 5) << "at least one copy a round gets the folder";
    std::printf("two copies on one folder: %d of 20 runs got the folder, %d stopped with exit code 4\n", ran,
                20 - ran);
    EXPECT_EQ(ReadJson(data.File("prefs.json"))["int"]["CountPlayGame"], ran);
}

// A copy of the shipped content with one file replaced.
class ContentCopy {
public:
    ContentCopy() { fs::copy(SourcePath("content"), dir_.path(), fs::copy_options::recursive); }
    std::string dir() const { return dir_.str(); }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir_.File("data/" + file)) << text;
    }

private:
    TempDir dir_;
};

TEST(StartupScenarioTest, BadContentStopsTheStartWithOneLineAndExitCodeThree) {
    const struct {
        const char* file;
        const char* text;
        const char* line;
    } cases[] = {
        {"levels.json", R"({"listLevel": [{"objLevel": "maps/a.json", "isBonus": true}]})",
         "content error: levels.json: listLevel[0].isBonus: the first level must not be a bonus level"},
        {"weights.json", "{\"DataWeight\": [\n  {\"exp\": 1,, \"icon\": \"a\"}\n]}",
         "content error: weights.json: line 2, column 13: syntax error"},
        {"maps/level03.json", "{\"theme\": \"park\"}", "content error: maps/level03.json: floor: is missing"},
    };
    for (const auto& c : cases) {
        ContentCopy content;
        content.Write(c.file, c.text);
        TempDir data;
        const HeftRun run =
            RunHeft({"--headless", "--data-dir", data.str(), "--content", content.dir(), "--seconds", "5"});
        EXPECT_EQ(run.exitCode, 3) << c.file;
        EXPECT_EQ(CountLinesWith(run.err, "content error: "), 1) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(CountLinesWith(run.err, "unload "), 0);
    }
}

} // namespace
} // namespace heft::test
