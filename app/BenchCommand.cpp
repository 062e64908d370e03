/*
 * Times an engine frame by frame in a named benchmark scene and prints the figures as one JSON
 * line. The scene is looked up, built into a new Engine and run through its warm-up frames; then
 * each measured frame gives one wall-clock sample. Allocations are counted over the measured loop
 * alone.
 */
#include "app/BenchCommand.h"

#include "bench/scenarios/BenchCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrintLine.h"
#include "engine/diag/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB. It is the peak of the whole process so far, so building and
    // warming up the scene count too.
    return usage.ru_maxrss;
}

} // namespace

int RunBenchCommand(const std::string& name, const heft::bench::BenchOptions& options) {
    using namespace heft::bench;
    const BenchScene* scene = FindBenchScene(name);
    if (!scene) {
        std::string known =
            "\n  pacing     frames per second of a windowed and a headless loop (app/PacingBench.h)"
            "\n  startup    time to the first frame, beside a bare window's (app/StartupBench.h)"
            "\n  frames     the frame rate of the hole game and the duel with a window (app/FramesBench.h)";
        for (const BenchScene& s : BenchScenes())
            known += fmt::format("\n  {:10} {}", s.name, s.about);
        heft::Log::Error("no benchmark is called \"{}\"; there are:{}", name, known);
        return 2;
    }
    heft::Engine engine;
    if (!scene->build(engine, options)) return 3;
    heft::Log::SetEchoToStderr(false); // the figures alone on the terminal
    // These frames run before the allocation counter is read, so neither their time nor what they
    // allocate enters the figures.
    for (int i = 0; i < scene->warmUpFrames; ++i)
        engine.Frame(kFrameSeconds);

    std::vector<double> ms;
    // Room for every sample is taken before the counter is read; otherwise push_back would
    // allocate inside the measured loop and add to allocationsPerFrame.
    ms.reserve(static_cast<std::size_t>(scene->measuredFrames));
    const std::uint64_t allocationsBefore = heft::AllocationCount();
    for (int i = 0; i < scene->measuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(kFrameSeconds);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const std::uint64_t allocations = heft::AllocationCount() - allocationsBefore;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double v : ms)
        total += v;

    // The median and P95 are picked from the sorted samples: for 200 frames, indexes 100 and 190.
    // A scene needs at least one measured frame, since with none there is no element to pick and
    // the averages divide by zero.
    nlohmann::json figures = {
        {"bench", scene->name},
        {"frames", scene->measuredFrames},
        {"msPerFrame", total / double(ms.size())},
        {"msPerFrameMedian", sorted[sorted.size() / 2]},
        {"msPerFrameP95", sorted[sorted.size() * 95 / 100]},
        {"peakMemoryKiB", PeakMemoryKiB()},
        {"allocationsPerFrame", double(allocations) / double(scene->measuredFrames)},
    };
    heft::PrintLine(stdout, figures.dump());
    return 0;
}
