// The automation driver: scripts are checked line by line before anything runs, and the
// real binary runs a headless script to its end.

#include "engine/platform/AutomationScript.h"
#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace heft::test {
namespace {

TEST(AutomationScriptTest, MalformedOrUnknownLinesAreRejectedNamingTheLine) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"{\"cmd\":\"jump\"}", "unknown command \"jump\""},
        {"{\"cmd\":\"wait\"}", "\"seconds\" is missing"},
        {"{\"cmd\":\"wait\",\"seconds\":-1}", "must not be negative"},
        {"{\"cmd\":\"tap\",\"x\":5}", "\"y\" is missing"},
        {"{\"cmd\":\"tap\",\"x\":\"5\",\"y\":1}", "\"x\" must be a number"},
        {"{\"cmd\":\"screenshot\"}", "\"path\""},
        {"{\"seconds\":1}", "\"cmd\" is missing"},
        {"{\"cmd\":\"dump\"", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {"{\"cmd\":\"tap\",\"x\":1e300,\"y\":1}", "\"x\" must be from -1000000 to 1000000"},
        {"{\"cmd\":\"down\",\"x\":1,\"y\":-5e38}", "\"y\" must be from -1000000 to 1000000"},
        {"{\"cmd\":\"wait\",\"seconds\":1e300}", "\"seconds\" must be from"},
        {"{\"cmd\":\"wait\",\"seconds\":1e400}", "not a JSON object"},
        {"{\"cmd\":\"network\"}", "\"online\" must be true or false"},
        {"{\"cmd\":\"network\",\"online\":0}", "\"online\" must be true or false"},
        {"{\"cmd\":\"ads\",\"mode\":\"sometimes\"}", "\"mode\" must be fill, nofill or failopen"},
    };
    for (const Case& c : cases) {
        std::istringstream in(std::string("# a comment\n{\"cmd\":\"dump\"}\n\n") + c.line + "\n");
        std::string error;
        EXPECT_FALSE(AutomationScript::Parse(in, error)) << c.line;
        EXPECT_NE(error.find("script line 4:"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(AutomationScriptTest, AHugeLineIsCutInItsError) {
    // 1 << 20 is 1048576, the size expected in both errors. The second line is 10 bytes longer
    // because of the JSON around the name, so there the size quoted is that of the command's name
    // and not of the line.
    const std::string huge(1 << 20, 'x');
    for (const std::string& line : {huge, "{\"cmd\":\"" + huge + "\"}"}) {
        std::istringstream in(line + "\n");
        std::string error;
        EXPECT_FALSE(AutomationScript::Parse(in, error));
        // Only the first 200 characters are printed on failure, so that a failing test does not
        // itself put a megabyte into the output.
        EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
        EXPECT_NE(error.find("(1048576 bytes)"), std::string::npos) << error.substr(0, 200);
    }
}

TEST(AutomationScriptTest, EveryCommandParsesWithItsFields) {
    // One command to a line with no comments or blanks between, so command i comes from line i +
    // 1. The last line has no newline after it and must still be read.
    std::istringstream in(R"({"cmd":"wait","seconds":2,"realtime":true}
{"cmd":"tap","x":540,"y":1500}
{"cmd":"tap","target":"ButtonTimer"}
{"cmd":"down","x":1,"y":2}
{"cmd":"move","x":3,"y":4}
{"cmd":"up","x":5,"y":6}
{"cmd":"dump"}
{"cmd":"screenshot","path":"a.png"}
{"cmd":"quit"})");
    std::string error;
    auto script = AutomationScript::Parse(in, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 9u);
    EXPECT_TRUE(script->commands[0].realtime);
    // A tap is given either a point or the name of a control. The two forms fill different fields,
    // so the next command is looked at through its target.
    EXPECT_EQ(script->commands[1].canvas, Vec2(540, 1500));
    EXPECT_EQ(script->commands[2].target, "ButtonTimer");
    EXPECT_EQ(script->commands[7].path, "a.png");
    EXPECT_EQ(script->commands[8].line, 9);
}

TEST(AutomationRunTest, AHeadlessScriptRunsToItsEndAndDumpsTheEngineState) {
    TempDir dir;
    // The script has no quit command, so an exit code of 0 also shows that reaching the end of the
    // script ends the program by itself.
    const HeftRun run = RunHeft({"--headless", "--data-dir", dir.str()},
                                "{\"cmd\":\"wait\",\"seconds\":1}\n{\"cmd\":\"dump\"}\n", dir.str());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    const auto& d = dumps[0];
    for (const char* key :
         {"frame", "gameTime", "timeScale", "loadedScenes", "activeScene", "profile", "game"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_NEAR(d["gameTime"].get<double>(), 1.0, 1e-6);
    // One second of waiting takes 60 frames, so each headless frame advances the game by 1/60 s.
    // The narrow tolerance on the game time relies on that fixed step and not on the speed of the
    // machine.
    EXPECT_EQ(d["frame"].get<int>(), 60);
    EXPECT_TRUE(std::filesystem::exists(dir.File("heft.log")));
}

TEST(AutomationRunTest, ABadScriptStopsTheRunWithExitCodeTwo) {
    TempDir dir;
    const HeftRun run = RunHeft({"--headless", "--data-dir", dir.str()},
                                "{\"cmd\":\"dump\"}\n{\"cmd\":\"fly\"}\n", dir.str());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("script line 2: unknown command \"fly\""), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << "nothing runs before the whole script is checked";
}

TEST(AutomationRunTest, ATapOnAControlThatIsNotShownFailsTheRun) {
    TempDir dir;
    // This script is well formed, so it passes parsing. Whether a control with that name is shown
    // can only be known once the program is running.
    const HeftRun run = RunHeft({"--headless", "--data-dir", dir.str()},
                                "{\"cmd\":\"tap\",\"target\":\"Nope\"}\n", dir.str());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no shown control is named \"Nope\""), std::string::npos) << run.err;
}

} // namespace
} // namespace heft::test
