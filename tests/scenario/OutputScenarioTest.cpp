// What a run prints when its stdout and its stderr go to one file (`heft ... > run.txt 2>&1`,
// where stdout is block buffered): every dump line whole, never cut by a log line.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

namespace heft::test {
namespace {

// Runs the game with both its streams on `path`; returns its exit code.
int RunIntoOneFile(std::vector<std::string> args, const std::string& path) {
    args.insert(args.begin(), HeftBinary());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OutputScenarioTest, DumpLinesStayWholeWhenStdoutAndStderrShareOneFile) {
    TempDir data;
    std::ofstream(data.File("script.jsonl")) << "{\"cmd\":\"wait\",\"seconds\":4}\n{\"cmd\":\"dump\"}\n";
    const std::string out = data.File("run.txt");
    ASSERT_EQ(RunIntoOneFile({"--headless", "--autoplay", "--test-level", "0", "--data-dir", data.str(),
                              "--script", data.File("script.jsonl")},
                             out),
              0);
    std::ifstream in(out);
    int dumps = 0, lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        if (!line.starts_with('{')) continue; // a log line (or the tail of a cut dump)
        const nlohmann::json dump = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(dump.is_object()) << "a dump line cut: " << line.substr(0, 200);
        dumps += dump.is_object();
    }
    EXPECT_EQ(dumps, 2) << "the script's dump and the bot's final one";
    EXPECT_GT(lines, dumps) << "with the log lines between them";
}

} // namespace
} // namespace heft::test
