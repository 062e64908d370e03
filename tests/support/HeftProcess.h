#pragma once
// Runs the real `heft` binary (path from $HEFT_BIN, set by CTest) and collects what it
// printed: the exit code, stdout (dump lines), stderr (log lines).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace heft::test {

struct HeftRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // Every stdout line that parses as a JSON object (the script's dumps), in order.
    std::vector<nlohmann::json> Dumps() const;
};

// `args` are passed as they are; `script`, when not empty, is written to a file in `dataDir`
// and passed with --script.
HeftRun RunHeft(const std::vector<std::string>& args, const std::string& script = "",
                const std::string& dataDir = "");

// The binary's path; fails the test when $HEFT_BIN is not set.
std::string HeftBinary();

} // namespace heft::test
