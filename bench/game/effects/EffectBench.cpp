// The effects' costs: spawning a burst or a floating text from a warm pool (time and heap
// allocations per spawn; steady play must allocate nothing), and painting a weight's picture
// at start-up (time per kind). Run: build/<preset>/bench/bench_game_effects
// Allocations are counted by engine/diag/AllocationCounter.cpp, linked into this program.

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/diag/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SCR_Pool.h"
#include "game/effects/EffectManager.h"
#include "game/icons/WeightIcons.h"
#include "game/maps/WeightModels.h"
#include "game/scenes/PersistentScene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine with the presentation systems, the effect manager and a canvas for its texts.
struct EffectScene {
    heft::Engine engine;
    EffectManager* effects = nullptr;

    EffectScene() {
        heft::Log::SetEchoToStderr(false);
        SystemSetup systems = SystemSetup::Presentation(false);
        systems.tweens = true;
        InstallSystems(engine, std::move(systems));
        effects = AddEffectManager(engine.scenes.Persistent());
        heft::GameObject* canvas = heft::CreateGameObject("Canvas");
        effects->textCanvas = canvas->AddComponent<heft::Canvas>();
        canvas->AddComponent<heft::RectTransform>();
        canvas->AddComponent<heft::CanvasScaler>();
        heft::GameObject* overlay = heft::CreateGameObject("UIMain", &canvas->transform);
        overlay->AddComponent<heft::RectTransform>()->Stretch();
        effects->textLayer = &overlay->transform;
        heft::GameObject* camera = heft::CreateGameObject("Main Camera");
        camera->AddComponent<heft::Camera>();
        camera->transform.SetPosition(heft::Vec3(0, 10, -10));
        camera->transform.LookAt(heft::Vec3(0.0f));
        engine.Frame(kFrame);
    }
};

// Spawns and, a frame later, puts back: each spawn takes the copy the last one returned.
template <typename Spawn>
void SpawnFromWarmPool(benchmark::State& state, Spawn spawn) {
    EffectScene scene;
    for (int i = 0; i < 4; ++i) { // warm: the pool holds its copy, its particles their buffers
        spawn(*scene.effects)->SetActive(false);
        scene.engine.Frame(kFrame);
    }
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = heft::AllocationCount();
        heft::GameObject* fx = spawn(*scene.effects);
        allocations += static_cast<std::int64_t>(heft::AllocationCount() - before);
        state.PauseTiming();
        scene.engine.Frame(kFrame);
        fx->SetActive(false);
        state.ResumeTiming();
    }
    state.counters["allocs_per_spawn"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_SpawnBurst(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    SpawnFromWarmPool(state,
                      [id](EffectManager& fx) { return fx.SpawnFx(id, heft::Vec3(1, 0, 2), nullptr); });
}
BENCHMARK(BM_SpawnBurst)->DenseRange(0, 4);

void BM_SpawnExperienceText(benchmark::State& state) {
    SpawnFromWarmPool(state, [](EffectManager& fx) {
        fx.SpawnFxTextExpUI(heft::Vec3(1, 0, 2), 2.5f);
        heft::GameObject* shown = nullptr; // the one copy showing
        for (heft::GameObject* o : *SCR_Pool::FindObjectList(*fx.fxTextExpUI))
            if (o->activeSelf()) shown = o;
        return shown;
    });
}
BENCHMARK(BM_SpawnExperienceText);

void BM_PaintWeightIcon(benchmark::State& state) {
    heft::Log::SetEchoToStderr(false);
    heft::Engine engine;
    InstallSystems(engine, SystemSetup::Presentation(false));
    const heft::GameObject* model =
        BuildWeightTemplate(static_cast<int>(state.range(0)), false, engine.scenes.Persistent());
    heft::PaintView view;
    view.outlinePixels = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            heft::MeshPainter::Paint(*model, WeightIcons::kSize, WeightIcons::kSize, view));
}
BENCHMARK(BM_PaintWeightIcon)->DenseRange(0, WeightModels::kLooks - 1)->Unit(benchmark::kMillisecond);

void BM_AllWeightIcons(benchmark::State& state) {
    // What start-up pays once: building the ten models and painting them (without the atlas,
    // which keeps a picture once it has one).
    for (auto _ : state) {
        heft::Log::SetEchoToStderr(false);
        heft::Engine engine;
        InstallSystems(engine, SystemSetup::Presentation(false));
        heft::PaintView view;
        view.outlinePixels = 2;
        for (int kind = 0; kind < WeightModels::kLooks; ++kind)
            benchmark::DoNotOptimize(
                heft::MeshPainter::Paint(*BuildWeightTemplate(kind, false, engine.scenes.Persistent()),
                                         WeightIcons::kSize, WeightIcons::kSize, view));
    }
}
BENCHMARK(BM_AllWeightIcons)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
