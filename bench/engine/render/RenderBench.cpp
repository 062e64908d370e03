// CPU cost of render submission for a busy hole-game-like scene, drawn offscreen: 2,000
// weights of 8 kinds (some with their own flashed material), 40 walls, a ground, 2 particle
// systems and 60 UI labels and images. Reports draw calls, instances, particles and heap
// allocations per frame alongside the time of Engine::Render() (GPU work finished outside
// the timing). Run: SDL_VIDEODRIVER=offscreen build/dev/bench/bench_engine_render

#include "app/SystemTable.h"
#include "bench/scenarios/OffscreenWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/diag/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

namespace heft {
namespace {

// Measures the CPU time and heap allocations of Engine::Render() over a fixed number of frames of
// one dense scene. BuildScene fills the world inside a single batch, with weights and walls
// drawing on a few shared meshes and materials. BM_RenderSubmission opens the window, installs the
// systems, builds that scene and warms it up before the timed loop. In the loop Frame() advances
// the scene with the clock paused, so its work and allocations stay out of the figures.
void BuildScene(Engine& engine) {
    engine.world.BeginBatch();
    GameObject* cam = CreateGameObject("Main Camera");
    cam->AddComponent<Camera>()->fieldOfView = 60;
    cam->transform.SetPosition({0, 40, -38});
    cam->transform.LookAt({0, 0, 0});
    CreateGameObject("Sun")->AddComponent<DirectionalLight>()->transform().SetEulerAngles({50, 30, 0});

    auto groundMaterial = std::make_shared<Material>();
    groundMaterial->color = Math::Hex(0x7DDB6A);
    CreateGameObject("Ground")
        ->AddComponent<MeshRenderer>(Primitives::Plane(80, 80), groundMaterial)
        ->castShadow = false;

    // Weight i takes entry i % 8 both here and in the materials below, so 2,000 renderers share
    // eight meshes and each kind has one base colour.
    const MeshPtr kinds[8] = {
        Primitives::Box(Vec3(0.8f)),     Primitives::Sphere(0.45f),
        Primitives::Capsule(0.3f, 1.2f), Primitives::Cylinder(0.4f, 0.8f),
        Primitives::Cone(0.45f, 0.9f),   Primitives::RoundedBox(Vec3(0.9f), 0.2f),
        Primitives::Sphere(0.3f, 12, 8), Primitives::RoundedBox({1.4f, 0.5f, 0.7f}, 0.15f)};
    const unsigned colours[8] = {0xFF7A3D, 0x4AA3FF, 0xFFD23F, 0xC36BFF,
                                 0xFF5C8A, 0x35D0BA, 0xFFFFFF, 0x8E6CFF};
    MaterialPtr materials[8];
    for (int k = 0; k < 8; ++k) {
        materials[k] = std::make_shared<Material>();
        materials[k]->color = Math::Hex(colours[k]);
    }
    for (int i = 0; i < 2000; ++i) {
        GameObject* w = CreateGameObject("Weight");
        // A grid of 50 columns by 40 rows spaced 1.4 apart: x runs from -35 to 33.6 and z from -28
        // to 26.6. Weight 51 is column 1, row 1, at (-33.6, 0.5, -26.6).
        w->transform.SetPosition(
            {static_cast<float>(i % 50) * 1.4f - 35.0f, 0.5f, static_cast<float>(i / 50) * 1.4f - 28.0f});
        auto* r = w->AddComponent<MeshRenderer>(kinds[i % 8], materials[i % 8]);
        // Writing to materials[i % 8] instead would recolour all 250 weights of that kind. Every
        // hundredth weight makes 20 flashes, which fall on kinds 0 and 4 only, since i % 8 is 0 or
        // 4 for multiples of 100.
        if (i % 100 == 0) r->material().color = Color(1, 1, 1, 1); // a hit flash on a few
    }
    auto wallMaterial = std::make_shared<Material>();
    wallMaterial->color = Math::Hex(0xB0B8C8);
    const MeshPtr wall = Primitives::RoundedBox({4, 2, 0.6f}, 0.1f);
    for (int i = 0; i < 40; ++i) {
        GameObject* w = CreateGameObject("Wall");
        // Ten walls in each of four rows: x from -32 to 31 in steps of 7, z from -25 to 17 in
        // steps of 14.
        w->transform.SetPosition(
            {static_cast<float>(i % 10) * 7.0f - 32.0f, 1, static_cast<float>(i / 10) * 14.0f - 25.0f});
        w->AddComponent<MeshRenderer>(wall, wallMaterial);
    }
    for (int s = 0; s < 2; ++s) {
        GameObject* fx = CreateGameObject("Fx");
        fx->transform.SetPosition({s * 10.0f - 5.0f, 1, 0});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->main.maxParticles = 300;
        // At 150 particles a second living 1.5 to 2 seconds, each system tends towards 225 to 300
        // live ones, which fits the cap of 300.
        ps->emission.rateOverTime = 150;
        ps->main.startLifetime = {1.5f, 2.0f};
    }
    GameObject* canvasObject = CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>();
    for (int i = 0; i < 60; ++i) {
        GameObject* go = CreateGameObject("Hud", &canvasObject->transform);
        // Three columns at x -340, 0 and 340, and twenty rows from y -900 to 810. Steps of 340 and
        // 90 exceed the 300 by 80 size, so neighbours don't overlap.
        go->AddComponent<RectTransform>()->Anchor(
            {0.5f, 0.5f}, {300, 80},
            {static_cast<float>(i % 3) * 340 - 340, static_cast<float>(i / 3) * 90 - 900});
        // Odd entries are outlined rich-text labels and even ones rounded images, 30 of each,
        // alternating in creation order.
        if (i % 2) {
            auto* l = go->AddComponent<Label>();
            l->text = "<color=yellow>Lv " + std::to_string(i) + "</color> power";
            l->fontSize = 44;
            l->outlineWidth = 0.15f;
        } else {
            auto* img = go->AddComponent<Image>();
            img->cornerRadius = 24;
            img->color = Math::Hex(0x2ECC71);
        }
    }
    engine.world.EndBatch();
}

void BM_RenderSubmission(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    bench::OffscreenWindow window;
    if (!window.isOpen()) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        Engine engine;
        window.window().DrawableSize(engine.screen.width, engine.screen.height);
        InstallSystems(engine, SystemSetup::Presentation(true));
        BuildScene(engine);
        auto* renderer = engine.GetSystem<GlRenderer>();
        for (int i = 0; i < 60; ++i) { // warm up: uploads, glyphs, particle counts settle
            engine.Frame(1.0 / 60.0);
            engine.Render();
            // Drains the GPU after each warm-up frame, so no queued work runs on into the first
            // timed one.
            glFinish();
        }
        long long allocs = 0, frames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            engine.Frame(1.0 / 60.0);
            // Taken after Frame(), so allocations made by simulation are not charged to rendering.
            const long long before = static_cast<long long>(AllocationCount());
            state.ResumeTiming();
            engine.Render();
            state.PauseTiming();
            // The difference is taken before glFinish(), so it covers Render() and the timer calls
            // around it, not the wait for the GPU.
            allocs += static_cast<long long>(AllocationCount()) - before;
            ++frames;
            glFinish();
            state.ResumeTiming();
        }
        // These figures describe the last frame rendered, not an average over the run, and are
        // read while the engine that owns the renderer is still alive.
        const RenderStats& s = renderer->lastStats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["instances"] = s.instances;
        state.counters["particles"] = s.particles;
        state.counters["allocs_per_frame"] =
            frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    }
}
// A fixed count makes each run measure the same 200 frames after warm-up, about 3.3 simulated
// seconds, however fast the machine is.
BENCHMARK(BM_RenderSubmission)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
} // namespace heft

BENCHMARK_MAIN();
