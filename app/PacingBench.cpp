/*
 * Compares how fast the game's loop turns with a window and headless. RunPacingBench calls RunLoop
 * twice, each time with a new App and a data folder under one temporary root, and removes that
 * root before it prints. If the windowed run cannot start, the headless one is skipped and the
 * exit code set by RunLoop is returned. The verdict rests on the windowed frame count alone; the
 * headless figures are only printed.
 */
#include "app/PacingBench.h"

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrintLine.h"
#include "engine/platform/App.h"
#include "game/GameSetup.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace {

constexpr double kSeconds = 10.0;  // of game time, which is real time in a window
// At 60 Hz ten seconds hold 600 frames, which leaves 100 to spare.
constexpr long long kBudget = 700; // frames in kSeconds: 60 Hz and a little slack
constexpr int kExitContent = 3;
constexpr int kExitDataDirInUse = 4;

struct LoopRun {
    long long frames = 0;
    double wallSeconds = 0;
    bool capped = false;
    nlohmann::json Figures() const {
        return {{"frames", frames},
                {"wallSeconds", wallSeconds},
                {"fps", wallSeconds > 0 ? double(frames) / wallSeconds : 0.0},
                {"capped", capped}};
    }
};

// One fresh run of the game for kSeconds; nothing when it cannot start (exit code set).
std::optional<LoopRun> RunLoop(AppOptions options, bool headless, const std::string& dataDir, int& exitCode) {
    // Changes a copy of the options, so the second run starts from the caller's values again.
    options.headless = headless;
    options.seconds = kSeconds;
    options.dataDir = dataDir;
    options.script.clear();
    options.autoplay = false;
    heft::App app(options.ForApp());
    // Asked before content is loaded or a window opened, so a folder in use ends the run early
    // with a code of its own.
    if (app.dataDirInUse()) {
        exitCode = kExitDataDirInUse;
        return std::nullopt;
    }
    std::optional<GameContent> content = LoadGameContent(options.ForGame());
    if (!content) {
        exitCode = kExitContent;
        return std::nullopt;
    }
    // A headless run never reaches OpenWindow, because the first half of the condition already
    // fails.
    if (!headless && !app.OpenWindow()) {
        exitCode = 1;
        return std::nullopt;
    }
    // This has to follow OpenWindow, since hasWindow decides whether the systems are set up with a
    // renderer.
    InstallSystems(app.engine(), SystemSetup::Game(app.dataDir(), headless, app.hasWindow()));
    InstallGame(app.engine(), std::move(*content));
    // The clock starts after loading and installing, so wallSeconds covers the loop alone and fps
    // is not lowered by the start-up.
    const auto start = std::chrono::steady_clock::now();
    app.Run();
    LoopRun run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The engine is new in each run, so its frame counter is the count for this loop.
    run.frames = app.engine().time.frameCount;
    run.capped = app.capping();
    return run;
}

} // namespace

int RunPacingBench(const AppOptions& options) {
    // Each run starts from a fresh profile of its own, removed afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "heft-pacing-XXXXXX").string();
    // The X's are replaced in place, so the root path may be taken from pattern only after this
    // succeeds.
    if (!mkdtemp(pattern.data())) {
        heft::Log::Error("pacing bench: cannot make a temporary data folder");
        return 1;
    }
    const std::filesystem::path root(pattern);
    int exitCode = 0;
    const std::optional<LoopRun> windowed = RunLoop(options, false, (root / "window").string(), exitCode);
    const std::optional<LoopRun> headless =
        windowed ? RunLoop(options, true, (root / "headless").string(), exitCode) : std::nullopt;
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    if (!windowed || !headless) return exitCode;
    // The budget itself still passes: 700 frames are paced, 701 are not.
    const bool within = windowed->frames <= kBudget;
    const nlohmann::json figures = {{"bench", "pacing"},
                                    {"seconds", kSeconds},
                                    {"window", windowed->Figures()},
                                    {"headless", headless->Figures()},
                                    {"windowBudgetFrames", kBudget},
                                    {"verdict", within ? "paced" : "NOT paced: over budget"}};
    heft::PrintLine(stdout, figures.dump());
    return within ? 0 : 1;
}
