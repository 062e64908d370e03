/*
 * Turns the command line into option fields and works out the folder for the app's data. Parse
 * binds each option to a member, so one that is not given keeps that member's value.
 * ResolveDataDir reads the dataDir filled in there, so Parse comes first.
 */
#include "engine/platform/AppOptions.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>

namespace heft {

// Nullopt means carry on; a number is the exit code to stop with. Help arrives as a ParseError
// too: cli.exit prints it and returns 0, while CLI11's various error codes all become 2.
std::optional<int> AppOptions::Parse(int argc, char** argv) {
    CLI::App cli{"Heft: train a strongman in the hole game, then win the slap duel."};
    cli.add_flag("--headless", headless,
                 "Run without a window or sound, on a fixed time step, as fast as possible");
    cli.add_option("--data-dir", dataDir, "Where the profile, log and analytics go");
    cli.add_option("--content", contentDir, "Folder of the game's content (tables, levels, maps, tuning)");
    cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_option("--script", script, "Run JSON-lines automation commands from FILE (- for stdin)");
    cli.add_flag("--autoplay", autoplay, "Let a bot play");
    cli.add_option("--ads", ads, "Ad network behaviour")
        ->check(CLI::IsMember({"fill", "nofill", "failopen"}));
    cli.add_flag("--offline", offline, "Behave as if the device had no network");
    cli.add_option("--test-level", testLevel, "Play this level (index into the level list)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--speed", speed, "Windowed: run the game this many times faster than real time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--fixed-dt", fixedDt, "Headless: seconds of each frame step")
        ->check(CLI::Range(0.0001, 0.1));
    cli.add_option("--seconds", seconds, "Quit after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--bench", bench, "Run a benchmark and print its figures as JSON");
    cli.add_option("--dump-audio", dumpAudio, "Write every sound clip as a WAV file into DIR and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    return std::nullopt;
}

// A variable that is set but empty counts as unset. With no --data-dir and no XDG_DATA_HOME, a
// HOME of /home/a gives /home/a/.local/share/heft; with none of them the folder is relative to the
// working directory.
std::string AppOptions::ResolveDataDir() const {
    namespace fs = std::filesystem;
    fs::path dir;
    if (!dataDir.empty()) {
        dir = dataDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "heft";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local/share/heft";
    } else {
        dir = "heft-data";
    }
    // The error_code overload does not throw, and a folder that already exists is no error. After
    // a failure the path is still returned.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the data directory {}: {}", dir.string(), ec.message());
    return dir.string();
}

} // namespace heft
