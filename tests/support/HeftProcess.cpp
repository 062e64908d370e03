/*
 * Starts the game binary as a child process in an environment of its own and gathers its output
 * and exit code. RunHeft makes the sealed home, starts the child, drains its pipes and only then
 * reaps it. The home's folder goes away when RunHeft returns, so the check for a default profile
 * has to run before that. kHomeVariables is the one table behind the folders, the child's
 * environment and the in-process variables, so an entry added there reaches all three.
 */
#include "tests/support/HeftProcess.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace heft::test {

namespace {

namespace fs = std::filesystem;

// The variables that name a home, and where each points inside a sealed home.
constexpr std::pair<const char*, const char*> kHomeVariables[] = {
    {"HOME", "home"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_STATE_HOME", "home/.local/state"},
};

// The "=" belongs to the prefix: HOME=/x matches, HOMEPAGE=/x does not.
bool IsHomeVariable(const std::string& entry) {
    for (const auto& [name, where] : kHomeVariables)
        if (entry.starts_with(std::string(name) + "=")) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args)
        line += (line.empty() ? "" : " ") + a;
    return line;
}

// Reads both pipes to their ends, as the child writes them.
void Collect(int outFd, int errFd, HeftRun& run) {
    // Both pipes are polled together: reading one to its end first could hang, with the child
    // blocked on the other once that is full.
    std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    int open = 2;
    char buffer[65536];
    while (open > 0 && poll(fds.data(), fds.size(), -1) > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // POLLHUP counts as readable, so that a closed pipe gets the read that returns 0 and
            // retires it.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe is still read and keeps its
                // index, which tells stdout from stderr.
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
        }
    }
}

} // namespace

std::vector<nlohmann::json> HeftRun::Dumps() const {
    std::vector<nlohmann::json> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is not JSON comes back discarded. A bare number such as
        // 12 parses, but is dropped as no object.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) dumps.push_back(std::move(j));
    }
    return dumps;
}

SealedHome::SealedHome() {
    for (const auto& [name, where] : kHomeVariables)
        fs::create_directories(dir_.path() / where);
}

std::vector<std::string> SealedHome::Environment() const {
    std::vector<std::string> env;
    // Inherited home entries are left out first, so each name occurs once, with the sealed value.
    for (char** e = environ; *e; ++e)
        if (!IsHomeVariable(*e)) env.emplace_back(*e);
    for (const auto& [name, where] : kHomeVariables)
        env.push_back(std::string(name) + "=" + (dir_.path() / where).string());
    return env;
}

void SealedHome::Enter() const {
    for (const auto& [name, where] : kHomeVariables)
        setenv(name, (dir_.path() / where).c_str(), 1);
}

std::string SealedHome::DefaultProfileUsed() const {
    // Has to match XDG_DATA_HOME's folder in kHomeVariables; if the two drift apart, the check
    // finds nothing and passes.
    const fs::path profile = dir_.path() / "home/.local/share/heft";
    return fs::exists(profile) ? profile.string() : "";
}

std::string HeftBinary() {
    const char* bin = std::getenv("HEFT_BIN");
    // ADD_FAILURE does not leave the function: the caller goes on with an empty path, which execve
    // then refuses.
    if (!bin || !*bin) ADD_FAILURE() << "HEFT_BIN is not set; run the tests through ctest";
    return bin ? bin : "";
}

pid_t StartHeft(const std::vector<std::string>& args, const SealedHome& home, int out, int err) {
    std::vector<std::string> argv{HeftBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = home.Environment();
    // Both lists are made before the fork: the child only calls what is safe after it.
    std::vector<char*> cargs, cenv;
    // The pointers reach into the strings of argv and env, so neither list may change from here
    // on.
    for (std::string& a : argv)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);
    for (std::string& e : env)
        cenv.push_back(e.data());
    cenv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(out >= 0 ? out : null, 1);
        dup2(err >= 0 ? err : null, 2);
        execve(cargs[0], cargs.data(), cenv.data());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied
        // from the test program.
        _exit(127);
    }
    return child;
}

void ExpectNoDefaultProfile(const SealedHome& home, const std::vector<std::string>& args) {
    const std::string used = home.DefaultProfileUsed();
    EXPECT_TRUE(used.empty()) << "heft " << Joined(args) << "\nkept its profile in the default folder ("
                              << used
                              << "): a test's run plays on the player's own profile unless it passes "
                                 "--data-dir with a folder of its own";
}

HeftRun RunHeft(const std::vector<std::string>& args, const std::string& script, const std::string& dataDir) {
    const SealedHome home;
    std::vector<std::string> all = args;
    if (!script.empty()) {
        const std::string path = (dataDir.empty() ? home.dir().path() : fs::path(dataDir)) / "script.jsonl";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before the child starts.
        std::ofstream(path) << script;
        all.push_back("--script");
        all.push_back(path);
    }
    int outPipe[2], errPipe[2];
    // Close-on-exec, so that runs started at the same time from several threads do not keep
    // each other's pipes open (dup2 in the child clears the flag on its own ends).
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return {};
    const pid_t child = StartHeft(all, home, outPipe[1], errPipe[1]);
    // The parent gives up its write ends; while it held them, the pipes would never reach their
    // end and Collect would not return.
    close(outPipe[1]);
    close(errPipe[1]);
    HeftRun run;
    Collect(outPipe[0], errPipe[0], run);
    // After a failed fork no writer is left, so Collect has already returned with nothing read.
    if (child < 0) {
        ADD_FAILURE() << "could not start heft " << Joined(all);
        return run;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit code of 3 stays 3; death by signal 11 gives 128 + 11 = 139, as a shell reports it.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ExpectNoDefaultProfile(home, all);
    return run;
}

} // namespace heft::test
