// One whole engine frame with 10,000 behaviours that have an Update and 10,000 running tweens
// of mixed kinds (bench/scenarios/FrameScenario.h). Reports the time per frame (the Time
// column, one iteration = one frame of 1/60 s) and the heap allocations per steady-state
// frame, counted by the replaced operator new in AllocationCounter.cpp. The goal is 0.
//
//   cmake --preset release && cmake --build build/release -j6 --target bench_engine_core
//   build/release/bench/bench_engine_core

#include "bench/scenarios/FrameScenario.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/diag/AllocationCounter.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

namespace heft::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void FrameWithBehavioursAndTweens(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    FrameScenarioOptions options;
    options.behaviours = static_cast<int>(state.range(0));
    options.tweens = static_cast<int>(state.range(1));
    const FrameScenarioInfo info = BuildFrameScenario(engine, options);
    for (int i = 0; i < kFrameScenarioWarmUpFrames; ++i)
        engine.Frame(kFrameSeconds);

    const std::uint64_t allocationsBefore = AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(kFrameSeconds);
        ++frames;
    }
    const std::uint64_t allocations = AllocationCount() - allocationsBefore;

    const TweenManager* tweens = engine.GetSystem<TweenManager>();
    state.counters["behaviours"] = info.behaviours;
    state.counters["tweens"] = static_cast<double>(tweens->ActiveCount());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (tweens->ActiveCount() != info.tweens) state.SkipWithError("the number of running tweens changed");
}

BENCHMARK(FrameWithBehavioursAndTweens)
    ->Args({10000, 10000})
    ->Args({10000, 0})
    ->Args({0, 10000})
    ->ArgNames({"behaviours", "tweens"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace heft::bench

BENCHMARK_MAIN();
