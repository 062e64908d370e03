// Record and replay through the real binary: a chaos run of a few thousand touches on the bot's
// game and a level played by a script's touches from a stored profile, each recorded and replayed
// in a fresh data folder, end with the same final dump (the script's run printing the same dumps
// on the way) and log the same errors; a run in a window, whose frames take their own time,
// replays headless to the same end; a recording cut short, with a byte flipped, made by another
// build or with other content is refused with one line and exit code 2; and so are the options a
// replay takes from its recording, and a recording no file can be written for.

#include "engine/platform/Recording.h"
#include "tests/support/HeftProcess.h"
#include "tests/support/SourcePath.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace heft::test {
namespace {

#ifdef HEFT_SANITIZE
constexpr int kTouches = 1500;
#else
constexpr int kTouches = 3000;
#endif

std::string Tail(const std::string& text) {
    return text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
}

// A dump without what differs between any two runs: the exit time written at the end, where
// the analytics go and when the last one was sent, and what only a renderer counts or the device's
// pace decides (the render quality a window steps to; a replay headless keeps its fixed one).
nlohmann::json Comparable(nlohmann::json dump) {
    dump["profile"].erase("TimeExit");
    dump["analytics"].erase("file");
    if (dump["analytics"]["last"].is_object()) dump["analytics"]["last"].erase("time");
    dump.erase("renderStats");
    dump["render"].erase("quality");
    return dump;
}

// Replays `recording` headless in a data folder of its own; expects it to have played as recorded.
HeftRun Replay(const TempDir& dir, const std::string& recording) {
    const HeftRun run = RunHeft({"--headless", "--replay", recording, "--data-dir", dir.File("replay")});
    EXPECT_EQ(run.exitCode, 0) << Tail(run.err);
    EXPECT_NE(run.err.find(" frames played as recorded"), std::string::npos) << Tail(run.err);
    return run;
}

// The log's error lines, in order.
std::vector<std::string> Errors(const std::string& log) {
    std::vector<std::string> errors;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("error:")) errors.push_back(line);
    return errors;
}

// The same dumps, and the same errors on the way (the game's own: the replay adds none).
void ExpectSameRun(const HeftRun& recorded, const HeftRun& replayed) {
    EXPECT_EQ(Errors(replayed.err), Errors(recorded.err));
    const auto a = recorded.Dumps(), b = replayed.Dumps();
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const nlohmann::json patch = nlohmann::json::diff(Comparable(a[i]), Comparable(b[i]));
        EXPECT_TRUE(patch.empty()) << "dump " << i << " of " << a.size() << ": "
                                   << patch.dump().substr(0, 2000);
    }
}

TEST(RecordReplayScenarioTest, AChaosRunOnTheBotsGameReplaysToTheSameFinalDump) {
    TempDir dir;
    const std::string recording = dir.File("chaos.heftrun");
    const HeftRun run =
        RunHeft({"--headless", "--autoplay", "--invariants", "--chaos", std::to_string(kTouches), "--seed",
                 "23", "--data-dir", dir.File("run"), "--record", recording});
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
    EXPECT_NE(run.err.find(fmt::format("chaos: {} events sent", kTouches)), std::string::npos)
        << Tail(run.err);
    ASSERT_EQ(run.Dumps().size(), 1u);
    EXPECT_GE(run.Dumps().back()["game"]["run"]["levelsPlayed"].get<int>(), 1) << "the bot played on";
    ExpectSameRun(run, Replay(dir, recording));
}

// A level played by a finger: the settings opened and closed by name, a long drag that steers
// the strongman through the hole game, then taps where the duel's SLAP! button is, with the ad
// network's and the network's modes changed on the way.
std::string TouchScript() {
    std::string script = R"({"cmd":"wait","seconds":7}
{"cmd":"tap","target":"OpenSetting"}
{"cmd":"wait","seconds":0.3,"realtime":true}
{"cmd":"tap","target":"CloseSetting"}
{"cmd":"ads","mode":"nofill"}
{"cmd":"tap","x":540,"y":1500}
{"cmd":"down","x":540,"y":1500}
)";
    for (int i = 0; i < 400; ++i) {
        const double a = i * 0.05; // radians: a loop around the thumb's rest every two seconds or so
        script += fmt::format(R"({{"cmd":"move","x":{:.1f},"y":{:.1f}}})"
                              "\n"
                              R"({{"cmd":"wait","seconds":0.1}})"
                              "\n",
                              540 + 220 * std::cos(a), 1500 + 220 * std::sin(a * 0.7));
    }
    script += R"({"cmd":"up","x":540,"y":1500}
{"cmd":"dump"}
{"cmd":"network","online":false}
{"cmd":"wait","seconds":12}
)";
    for (int i = 0; i < 40; ++i)
        script += R"({"cmd":"tap","x":540,"y":1650})"
                  "\n"
                  R"({"cmd":"wait","seconds":0.7})"
                  "\n";
    return script + R"({"cmd":"dump"})" + "\n";
}

TEST(RecordReplayScenarioTest, ALevelPlayedByTouchReplaysEveryDumpOfItsScript) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("run"));
    std::ofstream(dir.File("run/prefs.json"))
        << R"({"format":1,"int":{"TutorialStep":3,"LevelCurrent":2,"LevelTimer":1,"Attempt":1},"string":{"Money":"40"}})";
    const std::string recording = dir.File("touch.heftrun");
    const HeftRun run = RunHeft({"--headless", "--data-dir", dir.File("run"), "--record", recording},
                                TouchScript(), dir.str());
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << "the script's two and the final one";
    EXPECT_GT(dumps[0]["game"]["run"]["totalPowerCurrent"].get<double>(), 0) << "the finger caught weights";
    EXPECT_EQ(dumps[1]["game"]["run"]["levelsPlayed"].get<int>(), 1) << "and played the level's duel";
    ExpectSameRun(run, Replay(dir, recording));
}

TEST(RecordReplayScenarioTest, ARunInAWindowReplaysHeadlessToTheSameEnd) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TempDir dir;
    const std::string recording = dir.File("window.heftrun");
    const HeftRun run = RunHeft({"--autoplay", "--seconds", "9", "--seed", "5", "--data-dir", dir.File("run"),
                                 "--record", recording});
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
    std::string error;
    const std::optional<Recording> read = Recording::ReadFile(recording, error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->header.stepped) << "its frames carry their own steps";
    EXPECT_EQ(read->header.canvasWidth, 540);
    ExpectSameRun(run, Replay(dir, recording));
}

// The recording with its header changed, its records as they were.
std::string WithHeader(const Recording& recording, RecordingHeader header) {
    RecordingWriter writer(std::move(header));
    RecordCursor cursor(recording);
    while (const std::optional<Record> r = cursor.Next())
        writer.Add(*r);
    return writer.File(recording.lastFrame, recording.exitCode);
}

TEST(RecordReplayScenarioTest, ARecordingCutShortFlippedOrFromAnotherBuildOrContentIsRefusedInOneLine) {
    TempDir dir;
    const std::string made = dir.File("made.heftrun");
    ASSERT_EQ(
        RunHeft({"--headless", "--seconds", "3", "--data-dir", dir.File("run"), "--record", made}).exitCode,
        0);
    std::string error;
    const std::optional<Recording> recording = Recording::ReadFile(made, error);
    ASSERT_TRUE(recording) << error;
    const std::string& bytes = recording->bytes;
    std::string flipped = bytes;
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x04);
    RecordingHeader otherBuild = recording->header;
    otherBuild.buildId = "0123456789abcdef";
    RecordingHeader otherContent = recording->header;
    otherContent.contentDigest ^= 1;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"cut", bytes.substr(0, bytes.size() - 20), "is cut short"},
        {"flipped", flipped, "is corrupt (its checksum does not match its bytes)"},
        {"build", WithHeader(*recording, otherBuild),
         "was made by another build of the game (build 0123456789abcdef"},
        {"content", WithHeader(*recording, otherContent), "was made with other content"},
    };
    for (const auto& c : cases) {
        const std::string file = dir.File(std::string(c.name) + ".heftrun");
        std::ofstream(file, std::ios::binary) << c.bytes;
        const HeftRun run = RunHeft({"--headless", "--replay", file, "--data-dir", dir.File("replay")});
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_TRUE(run.err.starts_with(fmt::format("error: the recording {} {}", file, c.says)))
            << c.name << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.name;
    }
}

TEST(RecordReplayScenarioTest, TheCommandLineKeepsWhatTheRecordingDecidesAndRecordsOnlyWhereItCan) {
    TempDir dir;
    const std::string made = dir.File("made.heftrun");
    ASSERT_EQ(
        RunHeft({"--headless", "--seconds", "1", "--data-dir", dir.File("run"), "--record", made}).exitCode,
        0);
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--replay", made, "--seed", "3"},
         "--replay plays the run as it was recorded; --seed cannot be given with it"},
        {{"--replay", made, "--autoplay"}, "--autoplay cannot be given with it"},
        {{"--replay", made, "--record", dir.File("again.heftrun")}, "--record cannot be given with it"},
        {{"--replay", dir.str()}, "--replay"},
        {{"--record", dir.File("no/such/folder/run.heftrun")},
         "--record: must name a file in a folder that exists"},
        {{"--record", dir.str()}, "--record: must name a file to write the recording to"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--data-dir", dir.File("other")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const HeftRun run = RunHeft(args);
        EXPECT_EQ(run.exitCode, 2) << c.line << "\n" << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace heft::test
