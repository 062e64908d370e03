/*
 * Starts the game as a child process and gathers its output until both streams close, then turns
 * its end into an exit code. The script travels through a file, and the dumps are picked out of
 * the collected stdout afterwards.
 */
#include "tests/support/HeftProcess.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace heft::test {

std::vector<nlohmann::json> HeftRun::Dumps() const {
    std::vector<nlohmann::json> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not JSON gives a discarded value and is
        // skipped below.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) dumps.push_back(std::move(j));
    }
    return dumps;
}

std::string HeftBinary() {
    const char* bin = std::getenv("HEFT_BIN");
    // This marks the test failed but does not stop it; the caller still gets an empty path.
    if (!bin || !*bin) ADD_FAILURE() << "HEFT_BIN is not set; run the tests through ctest";
    return bin ? bin : "";
}

HeftRun RunHeft(const std::vector<std::string>& args, const std::string& script, const std::string& dataDir) {
    std::vector<std::string> argv{HeftBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    if (!script.empty()) {
        const std::string path = (dataDir.empty() ? std::string("/tmp") : dataDir) + "/script.jsonl";
        std::ofstream(path) << script;
        argv.push_back("--script");
        argv.push_back(path);
    }
    int outPipe[2], errPipe[2];
    // Close-on-exec, so that runs started at the same time from several threads do not keep
    // each other's pipes open (dup2 below clears the flag on the child's own ends).
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        std::vector<char*> cargs;
        for (auto& a : argv)
            cargs.push_back(a.data());
        cargs.push_back(nullptr);
        execv(cargs[0], cargs.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
        // test process.
        _exit(127);
    }
    // The parent must drop its write ends, or the reads below would never see the end of the
    // output.
    close(outPipe[1]);
    close(errPipe[1]);
    HeftRun run;
    // Both pipes are polled together, so the child cannot block on a full stderr while the parent
    // waits on stdout.
    std::array<pollfd, 2> fds{pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
    int open = 2;
    char buffer[65536];
    while (open > 0 && poll(fds.data(), fds.size(), -1) > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                // poll ignores negative descriptors, so a finished stream drops out while the
                // other goes on.
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal reports 128 plus its number, as shells do: signal 9 gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

} // namespace heft::test
