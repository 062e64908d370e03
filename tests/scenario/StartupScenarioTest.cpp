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
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace heft::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing or malformed file makes parse throw, which fails the calling test.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Lines of the log (stderr) holding `text`.
int CountLinesWith(const std::string& log, const std::string& text) {
    std::istringstream in(log);
    int n = 0;
    // A line counts once however often it holds the text, because the comparison adds only 0 or 1.
    for (std::string line; std::getline(in, line);)
        n += line.find(text) != std::string::npos;
    return n;
}

// The two dumps of the first run fall at 2.5 s and 4.5 s, on either side of the three-second wait.
// The second run uses the same directory, so its values show what was kept.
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
    // The start scene stays loaded beside the hole game's scene; only the active scene changes.
    EXPECT_EQ(at45["loadedScenes"], json::array({0, 1}));
    EXPECT_EQ(at45["activeScene"], 1);
    EXPECT_EQ(at45["profile"]["CountPlayGame"], 1);
    EXPECT_EQ(at45["profile"]["Money"], "0");
    EXPECT_EQ(at45["game"]["run"]["LevelSize"], 0);
    EXPECT_EQ(CountLinesWith(first.err, "unload "), 0) << first.err;

    // Between runs the player has money and an upgrade.
    const std::string prefsPath = data.File("prefs.json");
    json prefs = ReadJson(prefsPath);
    // The stored file groups values by type, so the money goes under "string" as text and the
    // upgrade level under "int" as a number.
    prefs["string"]["Money"] = "750";
    prefs["int"]["LevelTimer"] = 3;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the second run reads it.
    std::ofstream(prefsPath) << prefs.dump();

    const HeftRun second =
        RunHeft({"--headless", "--data-dir", data.str()}, "{\"cmd\":\"dump\"}\n", data.str());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto again = second.Dumps();
    ASSERT_EQ(again.size(), 1u) << second.out;
    // The first run left 1 and starting again adds one, already visible in a dump taken without
    // any wait.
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
        // The lock lives only in this block. The rounds below need the folder free again, or no
        // copy could run.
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
        // Declared after the data directory, so it is destroyed first. Futures from std::async
        // wait for their threads when destroyed, so even an early return from a failed assertion
        // leaves no thread using a dead directory.
        std::vector<std::future<HeftRun>> runs;
        for (int i = 0; i < 4; ++i)
            runs.push_back(std::async(std::launch::async, [&] {
                return RunHeft({"--headless", "--data-dir", data.str(), "--seconds", "2"});
            }));
        // Getting all four results ends the round before the next one starts, so each round begins
        // with no copy from the last one running.
        for (auto& r : runs) {
            const HeftRun run = r.get();
            ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 4) << run.exitCode << "\n" << run.err;
            // A refused copy logs exactly one error line, and a copy that ran logs none.
            EXPECT_EQ(CountLinesWith(run.err, "error: "), run.exitCode == 4 ? 1 : 0) << run.err;
            ran += run.exitCode == 0;
        }
    }
    // Five is a minimum, not an exact count: a copy that starts after another has finished can
    // also get the folder, so a round may add more than one.
    EXPECT_GE(ran, 5) << "at least one copy a round gets the folder";
    std::printf("two copies on one folder: %d of 20 runs got the folder, %d stopped with exit code 4\n", ran,
                20 - ran);
    // The block above left no prefs.json, so the count began at zero and must equal the number of
    // successful runs.
    EXPECT_EQ(ReadJson(data.File("prefs.json"))["int"]["CountPlayGame"], ran);
}

// A copy of the shipped content with one file replaced.
class ContentCopy {
public:
    ContentCopy() { fs::copy(SourcePath("content"), dir_.path(), fs::copy_options::recursive); }
    std::string dir() const { return dir_.str(); }
    std::string File(const std::string& file) const { return dir_.File("data/" + file); }

private:
    TempDir dir_;
};

// Puts something else at a content file's path.
using Replacement = std::function<void(const std::string& path)>;

Replacement Text(std::string text) {
    return [text](const std::string& path) { std::ofstream(path) << text; };
}

// Only a regular file within the limit is read as content, and none is waited on (a FIFO held
// the start for ever, with no line).
TEST(StartupScenarioTest, BadContentStopsTheStartWithOneLineAndExitCodeThree) {
    const struct {
        const char* file;
        Replacement replace;
        const char* line;
    } cases[] = {
        {"levels.json", Text(R"({"listLevel": [{"objLevel": "maps/a.json", "isBonus": true}]})"),
         "content error: levels.json: listLevel[0].isBonus: the first level must not be a bonus level"},
        {"weights.json", Text("{\"DataWeight\": [\n  {\"exp\": 1,, \"icon\": \"a\"}\n]}"),
         "content error: weights.json: line 2, column 13: syntax error"},
        {"maps/level03.json", Text("{\"theme\": \"park\"}"),
         "content error: maps/level03.json: floor: is missing"},
        {"levels.json", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "content error: levels.json: file: is a FIFO, not a regular file, at "},
        {"maps/level03.json", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         "content error: maps/level03.json: file: is a character device, not a regular file, at "},
        {"weights.json", Text("{\"DataWeight\": []" + std::string(4 * 1024 * 1024, ' ') + "}"),
         "content error: weights.json: file: is larger than 4 MiB, at "},
    };
    for (const auto& c : cases) {
        ContentCopy content;
        fs::remove(content.File(c.file));
        c.replace(content.File(c.file));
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

// With no display SDL would open its offscreen driver's window, which nobody sees, and run for
// ever; only a run that asks for that driver by name gets it (screenshots without a display).
TEST(StartupScenarioTest, WithNoDisplayTheGameSaysSoInOneLineAndExitsWithCodeOne) {
    TempDir data;
    // This test's own process: RunHeft's child inherits its environment.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        unsetenv(name);
    for (const char* display : {"", ":99999"}) { // none named, and one that is not there
        SCOPED_TRACE(std::string("DISPLAY=") + display);
        if (*display) {
            setenv("DISPLAY", display, 1);
            setenv("XDG_RUNTIME_DIR", data.str().c_str(), 1); // so Wayland's probe finds no socket quietly
        }
        const HeftRun run = RunHeft({"--data-dir", data.str(), "--seconds", "1"});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // The one line first (a sanitizer build may add its summary after it).
        EXPECT_TRUE(run.err.starts_with("error: no window could be opened: there is no display")) << run.err;
        EXPECT_EQ(CountLinesWith(run.err, "error: "), 1) << run.err;
        EXPECT_NE(run.err.find("Run `heft --headless`"), std::string::npos);
        EXPECT_NE(run.err.find("xvfb-run"), std::string::npos);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const HeftRun offscreen = RunHeft({"--data-dir", data.str(), "--seconds", "1", "--speed", "4"});
    EXPECT_EQ(offscreen.exitCode, 0) << offscreen.err;
}

// Values the profile's checks clamp are written back, so that the stored profile is the one
// played and the invariants hold from the first frame (a stored LevelCurrent of 9999 played the
// last level but broke them at frame 1).
TEST(StartupScenarioTest, AProfileOutOfRangeIsClampedAsStoredAndTheInvariantsHold) {
    TempDir data;
    std::ofstream(data.File("prefs.json"))
        << R"({"format":1,"int":{"CountPlayGame":3,"LevelCurrent":9999,"Attempt":2147483647}})";
    const HeftRun run = RunHeft({"--headless", "--data-dir", data.str(), "--invariants", "--seconds", "5"},
                                R"({"cmd":"wait","seconds":4.5}
{"cmd":"dump"}
)",
                                data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    EXPECT_EQ(dumps[0]["profile"]["LevelCurrent"], 23);
    EXPECT_EQ(dumps[0]["profile"]["Attempt"], 1 << 30);
    EXPECT_EQ(CountLinesWith(run.err, "profile: LevelCurrent is 9999, outside 0 to 23; using 23"), 1)
        << run.err;
    EXPECT_EQ(CountLinesWith(run.err, "profile: Attempt is 2147483647"), 1) << run.err;
}

} // namespace
} // namespace heft::test
