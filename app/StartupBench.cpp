/*
 * Starts the floor program and the game as child processes and times each from just before its
 * spawn to the moment its "first frame" line arrives through a pipe. Five such times per
 * configuration are reduced to a median, and both of the game's medians are compared with the
 * floor's. The game's data folders sit under one temporary root, which is removed once measuring
 * ends, before any figure is judged.
 */
#include "app/StartupBench.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 5;
constexpr double kWithin = 2.0; // the game's first frame within twice the floor's

// Milliseconds from starting `argv` (with SDL_VIDEODRIVER=offscreen when `offscreen`) to its
// "first frame" line; nothing when it could not start or ended without printing it.
std::optional<double> TimeToFirstFrame(const std::vector<std::string>& argv, bool offscreen) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, which is how its lines reach the read loop
    // below.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY,
                                     0); // its log is in its folder
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> env;
    // An inherited SDL_VIDEODRIVER is dropped, so the caller's setting cannot decide the driver;
    // without `offscreen` the child sees none at all.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("SDL_VIDEODRIVER=", 0) != 0) env.emplace_back(*e);
    if (offscreen) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // These pointers borrow from `env`, so it must be complete before this loop: a later growth
    // could move the strings and leave them dangling.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or read would never report the end of the output
    // when a child exits without the line.
    close(pipeFds[1]);
    std::optional<double> ms;
    if (spawned == 0) {
        std::string line;
        char c = 0;
        // One byte at a time, so the clock is read as soon as the line's newline arrives.
        while (read(pipeFds[0], &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line == "first frame") {
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                         .count();
                break;
            }
            line.clear();
        }
        int status = 0;
        // Waits for the child to end, so that successive runs do not overlap and compete for the
        // machine.
        waitpid(pid, &status, 0);
    }
    close(pipeFds[0]);
    return ms;
}

// The median over kRuns fresh starts into `median`; false (after an error line) when one fails.
bool Median(const std::string& what, const std::function<std::vector<std::string>(int)>& argv, bool offscreen,
            double& median) {
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        const std::optional<double> t = TimeToFirstFrame(argv(run), offscreen);
        if (!t) {
            heft::Log::Error("startup bench: {} did not show a first frame", what);
            return false;
        }
        ms.push_back(*t);
    }
    std::sort(ms.begin(), ms.end());
    // With five sorted times this is index 2: 90, 95, 100, 110, 400 gives 100, so one slow start
    // does not shift the figure.
    median = ms[ms.size() / 2];
    return true;
}

} // namespace

int RunStartupBench(const AppOptions& options) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path heft = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        heft::Log::Error("startup bench: cannot find the game's own binary: {}", error.message());
        return 1;
    }
    const fs::path floor = heft.parent_path() / "heft-startup-floor";
    if (!fs::exists(floor)) {
        heft::Log::Error("startup bench: {} is missing (it is built beside the game)", floor.string());
        return 1;
    }
    std::string pattern = (fs::temp_directory_path() / "heft-startup-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `root` may only be built from `pattern` afterwards.
    if (!mkdtemp(pattern.data())) {
        heft::Log::Error("startup bench: cannot make a temporary data folder");
        return 1;
    }
    const fs::path root(pattern);
    // A new data folder each run: the game starts from a fresh profile, as a first start does.
    const auto game = [&](bool headless) {
        // `headless` is copied because the outer lambda's parameter is gone by the time the
        // returned one runs; the rest outlives both.
        return [&, headless](int run) {
            std::vector<std::string> argv = {
                heft.string(), "--first-frame",
                "--window",    options.window,
                "--data-dir",  (root / fmt::format("{}-{}", headless ? "headless" : "window", run)).string()};
            if (headless) argv.push_back("--headless");
            return argv;
        };
    };
    // Each figure is measured only when the one before was: the floor, then the game headless,
    // then offscreen.
    double ms[3] = {0, 0, 0};
    const bool measured = Median(
                              "heft-startup-floor",
                              [&](int) {
                                  return std::vector<std::string>{floor.string(), "--window", options.window};
                              },
                              true, ms[0]) &&
                          Median("the game headless", game(true), false, ms[1]) &&
                          Median("the game offscreen", game(false), true, ms[2]);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    if (!measured) return 1;
    // Both must hold: with a floor of 40 ms the limit is 80, so 75 headless and 81 offscreen gives
    // the NOT verdict and exit code 1.
    const bool within = ms[1] <= kWithin * ms[0] && ms[2] <= kWithin * ms[0];
    const nlohmann::json figures = {
        {"bench", "startup"},
        {"runs", kRuns},
        {"window", options.window},
        {"floorMs", ms[0]},
        {"heftMs", ms[1]},
        {"heftOffscreenMs", ms[2]},
        {"verdict", within ? "within 2x of the floor" : "NOT within 2x of the floor"}};
    fmt::print("{}\n", figures.dump());
    return within ? 0 : 1;
}
