// Steady play through the audio system: music looping on one source, a one-shot every few
// frames on another, the voices taken back as sounds end. Reports the time per frame and the
// heap allocations per frame (expected: 0 once every clip is uploaded), counted by
// engine/diag/AllocationCounter.cpp.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/diag/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

heft::AudioClipPtr Silence(const char* name, double seconds) {
    return std::make_shared<heft::AudioClip>(
        name, 1, 44100, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100)));
}

void SteadyFrames(benchmark::State& state, bool openal) {
    heft::Log::SetEchoToStderr(false);
    heft::Engine engine;
    std::unique_ptr<heft::AudioBackend> backend;
    if (openal) backend = heft::OpenAlBackend::Open(heft::OpenAlBackend::Output::Loopback);
    if (!backend) backend = std::make_unique<heft::NullAudioBackend>();
    auto& audio = engine.AddSystem<heft::AudioSystem>(std::move(backend));
    audio.library.Add(Silence("music", 20));
    audio.library.Add(Silence("hit", 0.3));
    audio.Preload();
    auto* music = heft::CreateGameObject("Music")->AddComponent<heft::AudioSource>();
    auto* effects = heft::CreateGameObject("Effects")->AddComponent<heft::AudioSource>();
    music->SetClip(audio.library.Find("music"));
    music->SetLoop(true);
    music->Play();
    const heft::AudioClipPtr hit = audio.library.Find("hit");
    for (int i = 0; i < 120; ++i) // warm up: every voice has been used once
        engine.Frame(1.0 / 60.0);

    long frames = 0;
    const std::uint64_t before = heft::AllocationCount();
    for (auto _ : state) {
        if (frames % 6 == 0) effects->PlayOneShot(hit, 0.8f);
        engine.Frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(heft::AllocationCount() - before) / static_cast<double>(frames);
}

void NullBackend(benchmark::State& state) {
    SteadyFrames(state, false);
}
BENCHMARK(NullBackend);

void OpenAlLoopback(benchmark::State& state) {
    SteadyFrames(state, true);
}
BENCHMARK(OpenAlLoopback);

} // namespace

BENCHMARK_MAIN();
