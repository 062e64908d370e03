/*
 * Measures the frame rate and CPU cost of the game with a window, once in the hole game and once
 * in the duel. RunFramesBench makes a temporary folder, calls RunScene for each of the two,
 * removes the folder and prints the figures with a verdict. RunScene starts an App of its own, and
 * its frame observer does the counting while app.Run has control. When a run cannot start, the
 * reason travels back through the exitCode reference.
 */
#include "app/FramesBench.h"

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/platform/AppHost.h"
#include "engine/render/RenderQuality.h"
#include "game/GameSetup.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kTestLevel = 5;     // a map of the middle of the game
constexpr float kDuelPower = 60;  // enough for a duel of several turns
constexpr double kSeconds = 30;   // of each run
constexpr double kSettle = 12;    // seconds into the game's scene before frames count
constexpr double kTargetFps = 30; // the least a desktop window should get (a phone browser: 24)
constexpr int kExitContent = 3;

struct Rate {
    double fps = 0;
    double cpuMs = 0; // CPU per frame, every thread's (the software rasteriser's too)
    std::string quality;
};

// User and system time added up, in seconds: 2 s and 500000 us count as 2.5.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One fresh run with a window, the bot playing; the frames shown in scene `buildIndex` after
// kSettle seconds in it.
std::optional<Rate> RunScene(AppOptions options, int buildIndex, const std::string& dataDir, int& exitCode) {
    // The options are a copy, so what is overridden here reaches neither the other run nor the
    // caller.
    options.headless = false;
    options.autoplay = true;
    options.testLevel = kTestLevel;
    // Scene 2 is the duel, which the game enters directly when given a power. For the hole game
    // any --duel-power is cleared, as it would skip the very scene being measured.
    options.duelPower = buildIndex == 2 ? std::optional<float>(kDuelPower) : std::nullopt;
    options.seconds = kSeconds;
    options.dataDir = dataDir;
    options.script.clear();
    heft::App app(options.ForApp());
    std::optional<GameContent> content = LoadGameContent(options.ForGame());
    if (!content) {
        exitCode = kExitContent;
        return std::nullopt;
    }
    if (!app.OpenWindow()) {
        exitCode = 1;
        return std::nullopt;
    }
    InstallSystems(app.engine(), options.ForSystems(app.dataDir(), true));
    InstallGame(app.engine(), std::move(*content));
    heft::Engine& engine = app.engine();
    long long frames = 0;
    // A negative value means the scene has not been seen yet.
    double since = -1, counted = 0, cpuFrom = 0, cpuTo = 0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    // The lambda refers to the locals above, so it may be called only while this function is still
    // running, which app.Run below ensures.
    app.SetFrameObserver([&] {
        const Clock::time_point now = Clock::now();
        const double interval = std::chrono::duration<double>(now - last).count();
        // Updated before the scene test, so the first interval in the scene is one frame long and
        // not the whole wait for that scene.
        last = now;
        const heft::Scene* active = engine.scenes.GetActiveScene();
        if (!active || active->buildIndex() != buildIndex) return;
        if (since < 0) since = 0;
        since += interval;
        // Only time spent in the wanted scene adds up here, so loading does not use up the 12
        // seconds.
        if (since <= kSettle) return;
        // This first reading is taken at the end of the first counted frame, so that frame's own
        // CPU time is left out.
        if (frames == 0) cpuFrom = ProcessCpuSeconds();
        ++frames;
        counted += interval;
        cpuTo = ProcessCpuSeconds();
    });
    app.Run();
    const auto* quality = engine.GetSystem<heft::RenderQuality>();
    // 600 frames in 20 counted seconds make 30 fps. The CPU readings span one frame fewer, hence
    // the division by 599 in that case. If no frame was counted, the rates stay 0 and the verdict
    // fails.
    return Rate{counted > 0 ? double(frames) / counted : 0.0,
                frames > 1 ? (cpuTo - cpuFrom) * 1e3 / double(frames - 1) : 0.0,
                quality ? quality->current().name : ""};
}

} // namespace

int RunFramesBench(const AppOptions& options) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "heft-frames-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
    // only after this call.
    if (!mkdtemp(pattern.data())) {
        heft::Log::Error("frames bench: cannot make a temporary data folder");
        return 1;
    }
    const fs::path root(pattern);
    int exitCode = 0;
    // The duel runs only if the hole game did, so exitCode keeps the first failure.
    const std::optional<Rate> hole = RunScene(options, 1, (root / "hole").string(), exitCode);
    const std::optional<Rate> duel =
        hole ? RunScene(options, 2, (root / "duel").string(), exitCode) : std::nullopt;
    // A folder that cannot be removed does not change the result.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    if (!hole || !duel) return exitCode;
    const bool kept = hole->fps >= kTargetFps && duel->fps >= kTargetFps;
    const nlohmann::json figures = {
        {"bench", "frames"},
        {"window", options.window},
        {"hole", {{"fps", hole->fps}, {"cpuMsPerFrame", hole->cpuMs}, {"quality", hole->quality}}},
        {"duel", {{"fps", duel->fps}, {"cpuMsPerFrame", duel->cpuMs}, {"quality", duel->quality}}},
        {"targetFps", kTargetFps},
        {"verdict", kept ? "kept" : "NOT kept"}};
    fmt::print("{}\n", figures.dump());
    return kept ? 0 : 1;
}
