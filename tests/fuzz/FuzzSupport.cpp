/*
 * Does the fuzz targets' disk work and ends the run when a rule breaks. The first ScratchFolder
 * call makes the folder inside a function-local static, so later calls return the same path and a
 * normal exit deletes it. Broken ends in abort, which runs no static destructors, so the folder
 * then stays on disk.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace heft::fuzz {

namespace fs = std::filesystem;

namespace {

struct Scratch {
    Scratch() {
        const std::string base =
            fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/heft-fuzz-XXXXXX";
        // mkdtemp replaces the six X's in place, so pattern holds the real path afterwards.
        if (!mkdtemp(pattern.data())) Broken("the scratch folder cannot be made", pattern);
        path = pattern;
    }
    ~Scratch() {
        // With an error code, remove_all does not throw on a file system error; a throw from a
        // destructor would terminate the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

} // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) Broken("cannot write the input's file", path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void EmptyFolder(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
}

std::string SourcePath(const std::string& relative) {
    // Not `std::string(HEFT_SOURCE_DIR) + "/" + relative`: for a checkout whose path is 15
    // characters long or longer, GCC 12 at -O2 takes that for a write past the string's buffer
    // (-Warray-bounds, an error in CI).
    return (fs::path(HEFT_SOURCE_DIR) / relative).string();
}

void Broken(std::string_view rule, std::string_view detail) {
    // A string_view need not end in a null, so its length goes in through %.*s.
    std::fprintf(stderr, "fuzz: broken rule: %.*s\n", int(rule.size()), rule.data());
    if (!detail.empty())
        std::fprintf(stderr, "fuzz: %.*s\n", int(std::min<std::size_t>(detail.size(), 2000)), detail.data());
    std::abort();
}

} // namespace heft::fuzz
