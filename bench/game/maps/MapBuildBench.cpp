// Building a level's map into its template (once per hole game, in a fresh scene, so the weight
// looks and the shared meshes are made too) and copying it into a world with physics, as the
// hole game manager does. Target: level 24 under 50 ms in a release build.
// Run: build/release/bench/bench_game_maps [--benchmark_filter=Level24]

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/content/ContentLoader.h"
#include "game/content/ContentLocator.h"
#include "game/core/Layers.h"
#include "game/maps/MapBuilder.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

const GameContent& Shipped() {
    static const std::optional<GameContent> content = [] {
        std::string error;
        const std::string dir = ContentLocator::Find();
        auto loaded = ContentLoader::Load(dir + "/data", error);
        if (!loaded) {
            heft::Log::Error("{}", error);
            std::exit(1);
        }
        return loaded;
    }();
    return *content;
}

void Frames(heft::Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(1.0 / 60.0);
}

// A fresh scene per build, freed outside the timing.
void BuildMap(benchmark::State& state) {
    heft::Log::SetEchoToStderr(false);
    const MapData& map = Shipped().maps[static_cast<std::size_t>(state.range(0) - 1)];
    heft::Engine engine;
    const std::size_t before = engine.world.ObjectCount();
    for (auto _ : state) {
        heft::Scene scene(1, "bench");
        benchmark::DoNotOptimize(BuildMapTemplate(map, Shipped().DataWeight, scene));
        state.PauseTiming();
        state.counters["objects_per_map"] = static_cast<double>(engine.world.ObjectCount() - before);
        engine.world.DestroySceneContents(scene);
        engine.world.ProcessDestroyed();
        state.ResumeTiming();
    }
    state.counters["weights"] = static_cast<double>(map.weights.size());
}

// The copy into a world with physics and the presentation systems, built once.
void PlaceMap(benchmark::State& state) {
    heft::Log::SetEchoToStderr(false);
    const MapData& map = Shipped().maps[static_cast<std::size_t>(state.range(0) - 1)];
    heft::Engine engine;
    SystemSetup systems = SystemSetup::Presentation(false);
    systems.physics = true;
    InstallSystems(engine, std::move(systems));
    const heft::GameObject* original =
        BuildMapTemplate(map, Shipped().DataWeight, engine.scenes.Persistent());
    const std::size_t before = engine.world.ObjectCount();
    for (auto _ : state) {
        heft::GameObject* copy = heft::Instantiate(*original);
        state.PauseTiming();
        state.counters["objects_per_map"] = static_cast<double>(engine.world.ObjectCount() - before);
        heft::Destroy(copy);
        Frames(engine, 1);
        state.ResumeTiming();
    }
}

BENCHMARK(BuildMap)->Name("BuildMapTemplate/Level")->Arg(1)->Arg(13)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceMap)->Name("InstantiateMap/Level")->Arg(1)->Arg(13)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
