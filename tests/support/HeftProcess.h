#pragma once
// Runs the real `heft` binary (path from $HEFT_BIN, set by CTest) and collects what it
// printed: the exit code, stdout (dump lines), stderr (log lines).
//
// Every run is sealed off from the player's own files: it gets a home of its own in a fresh
// temporary folder (HOME and the XDG folders point into it), removed after the run. A run
// without --data-dir would keep its profile in the default folder under that home; that
// fallback fails the test, since a test that plays on the default profile would play on the
// player's own game anywhere else.

#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>
#include <vector>

namespace heft::test {

struct HeftRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // Every stdout line that parses as a JSON object (the script's dumps), in order.
    std::vector<nlohmann::json> Dumps() const;
};

// The home a run gets: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_STATE_HOME
// all inside one temporary folder of its own.
class SealedHome {
public:
    SealedHome();
    // The environment of this process with the home variables pointing into the folder.
    std::vector<std::string> Environment() const;
    // Points this process's own home variables into the folder.
    void Enter() const;
    // The profile folder the game falls back to without --data-dir, when it exists.
    std::string DefaultProfileUsed() const;
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

// `args` are passed as they are; `script`, when not empty, is written to a file (in `dataDir`,
// or in the run's sealed home) and passed with --script.
HeftRun RunHeft(const std::vector<std::string>& args, const std::string& script = "",
                const std::string& dataDir = "");

// Starts `heft` with `args` in `home`'s environment, its stdout and stderr on the given
// descriptors (-1: /dev/null); returns the child's process id, or -1.
pid_t StartHeft(const std::vector<std::string>& args, const SealedHome& home, int out = -1, int err = -1);

// Fails the test when the run ended up on the default profile folder of `home`.
void ExpectNoDefaultProfile(const SealedHome& home, const std::vector<std::string>& args);

// The binary's path; fails the test when $HEFT_BIN is not set.
std::string HeftBinary();

} // namespace heft::test
