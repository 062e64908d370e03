// The duel's costs: building its scene (the frame in which the duel's scene loads: fighters,
// ragdolls, crowd, arena), and a frame of the duel as the "duel" scenario plays it (slaps, the
// enemy's turn, the fall into the crowd, confetti), headless and drawn offscreen by Mesa's
// software rasteriser (the CI machine's renderer). Reports physics bodies, draw calls and heap
// allocations per frame with the times.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/bench_game_duel

#include "app/SystemTable.h"
#include "bench/scenarios/DuelScenario.h"
#include "bench/scenarios/OffscreenWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/diag/AllocationCounter.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/GlRenderer.h"
#include "game/GameSetup.h"
#include "game/core/DataManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/scenes/PersistentScene.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

namespace heft {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void Counters(benchmark::State& state, Engine& engine, long long allocations, long long frames) {
    const PhysicsSystem& physics = *engine.GetSystem<PhysicsSystem>();
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["dynamic_bodies"] = static_cast<double>(physics.DynamicBodyCount());
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void BM_DuelSceneLoad(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    GameLaunch launch;
    launch.testLevel = 12;
    std::optional<GameContent> content = LoadGameContent(launch);
    if (!content) {
        state.SkipWithError("no content");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine engine;
            SystemSetup systems = SystemSetup::Game("", true, false);
            systems.audio = false;
            InstallSystems(engine, std::move(systems));
            InstallGame(engine, *content);
            engine.scenes.Register(0, "Persistent", [&content](Scene&) {
                AddEventDispatcher();
                AddDataManager(*content)->totalPowerCurrent = 8500;
            });
            engine.scenes.BuildPersistent();
            PlayerPrefSave::LevelCurrent(12);
            engine.scenes.LoadSceneAsync(2);
            state.ResumeTiming();
            engine.Frame(kFrame); // builds the scene: every object, its Awake and its bodies
            engine.Frame(kFrame); // the first frame: Start, the fighters picked, the crowd cheering
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuelSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// The scenario's frames after its warm-up; `draw` renders each (and waits for the GPU). Counts
// the heap allocations of every frame, and the frames that allocated at all: Mesa's software
// rasteriser compiles a shader variant (in C++, through operator new) the first time a new
// combination of state draws, as the confetti does at the fall.
void MeasureFrames(benchmark::State& state, Engine& engine, bool draw) {
    for (int i = 0; i < bench::kDuelWarmUpFrames; ++i) {
        engine.Frame(kFrame);
        if (draw) engine.Render();
    }
    long long allocations = 0, frames = 0, allocating = 0;
    for (auto _ : state) {
        const long long before = static_cast<long long>(AllocationCount());
        engine.Frame(kFrame);
        if (draw) {
            engine.Render();
            glFinish();
        }
        const long long made = static_cast<long long>(AllocationCount()) - before;
        allocations += made;
        allocating += made > 0 ? 1 : 0;
        ++frames;
    }
    Counters(state, engine, allocations, frames);
    state.counters["frames_allocating"] = static_cast<double>(allocating);
}

void BM_DuelFrameHeadless(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    if (!bench::BuildDuelScenario(engine, false)) {
        state.SkipWithError("no content");
        return;
    }
    MeasureFrames(state, engine, false);
}
BENCHMARK(BM_DuelFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(bench::kDuelMeasuredFrames);

void BM_DuelFrameOffscreen(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    bench::OffscreenWindow window;
    if (!window.isOpen()) {
        state.SkipWithError("no GL context");
        return;
    }
    Engine engine;
    if (!bench::BuildDuelScenario(engine, true)) {
        state.SkipWithError("no content");
        return;
    }
    window.window().DrawableSize(engine.screen.width, engine.screen.height);
    MeasureFrames(state, engine, true);
    const RenderStats& s = engine.GetSystem<GlRenderer>()->lastStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["particles"] = s.particles;
}
BENCHMARK(BM_DuelFrameOffscreen)->Unit(benchmark::kMillisecond)->Iterations(bench::kDuelMeasuredFrames);

} // namespace
} // namespace heft

BENCHMARK_MAIN();
