// Start-up cost of the synthesised sound bank: every effect and both music tracks, and each
// part alone (the game builds the whole bank once at start-up).

#include "game/audio/EffectSynth.h"
#include "game/audio/MusicSynth.h"
#include "game/audio/SoundBank.h"

#include <benchmark/benchmark.h>

namespace {

void WholeBank(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SoundBank::Build());
}
BENCHMARK(WholeBank)->Unit(benchmark::kMillisecond);

void HoleMusic(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MusicSynth::HoleTrack("music_hole"));
}
BENCHMARK(HoleMusic)->Unit(benchmark::kMillisecond);

void DuelMusic(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MusicSynth::DuelTrack("music_duel"));
}
BENCHMARK(DuelMusic)->Unit(benchmark::kMillisecond);

void Slap(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(EffectSynth::Slap(0, "slap_1"));
}
BENCHMARK(Slap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
