// The install: `cmake --install <build> --prefix DIR` puts the game, its content and its docs
// under DIR, and the installed game finds its content relative to itself, whatever the working
// folder: a level played from /, with no source tree to fall back on.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace heft::test {
namespace {

namespace fs = std::filesystem;

TEST(InstallTest, TheInstalledGamePlaysALevelFromTheRootFolder) {
    TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    const std::string install = fmt::format("'{}' --install '{}' --prefix '{}' > '{}' 2>&1", HEFT_CMAKE,
                                            HEFT_BUILD_DIR, prefix.string(), dir.File("install.log"));
    ASSERT_EQ(std::system(install.c_str()), 0) << "see " << dir.File("install.log");
    for (const char* file :
         {"bin/heft", "share/heft/content/data/game_data.json", "share/heft/content/data/maps",
          "share/doc/heft/README.md", "share/doc/heft/docs/hole-level01.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    // The installed binary, from /, with no source tree named and a home of its own.
    setenv("HEFT_BIN", (prefix / "bin/heft").c_str(), 1);
    unsetenv("HEFT_SOURCE");
    setenv("HOME", dir.File("home").c_str(), 1);
    setenv("XDG_DATA_HOME", dir.File("home").c_str(), 1);
    const fs::path before = fs::current_path();
    ASSERT_EQ(chdir("/"), 0);
    const HeftRun run = RunHeft(
        {"--headless", "--autoplay", "--test-level", "0", "--data-dir", dir.File("data"), "--seed", "3"});
    fs::current_path(before);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    const nlohmann::json& game = dumps[0]["game"];
    EXPECT_EQ(game["hole"]["weightsLeft"], 0) << "the map cleared";
    EXPECT_EQ(game["screens"]["UITimeUp"], true) << "the hole game played to its end";
}

} // namespace
} // namespace heft::test
