#pragma once
// What the fuzz targets share: a scratch folder of their own (in memory where the system has
// one), whole files written and read, and the one way a target reports a broken rule.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace heft::fuzz {

// A fresh folder for the run, under /dev/shm when it exists (the targets write a file per
// input), removed at exit.
const std::string& ScratchFolder();
void WriteFile(const std::string& path, std::string_view text);
std::string ReadFile(const std::string& path);
// Removes everything in `folder`, keeping the folder.
void EmptyFolder(const std::string& folder);
// Where the repository's files are (compiled in).
std::string SourcePath(const std::string& relative);

// Prints the broken rule and aborts, which the fuzzer reports as a crash with this input.
[[noreturn]] void Broken(std::string_view rule, std::string_view detail = {});
inline void Require(bool condition, std::string_view rule, std::string_view detail = {}) {
    if (!condition) Broken(rule, detail);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace heft::fuzz
