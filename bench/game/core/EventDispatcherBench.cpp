// PostEvent to 1, 16 and 256 listeners: time per post and heap allocations per post (the
// target is none). Run: build/<preset>/bench/bench_game_core
// Allocations are counted by engine/diag/AllocationCounter.cpp, linked into this program.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/diag/AllocationCounter.h"
#include "game/core/EventDispatcher.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

using Observer::Callback;
using Observer::EventDispatcher;

// Measures what one PostEvent costs as the number of listeners grows, for handlers with and
// without a payload. PostTo creates the listeners in a fresh engine, registers them on one topic,
// posts once to warm up and then times repeated posts. Each call adds to a listener's heard, which
// gives the handlers an observable effect.
struct Counter : heft::Behaviour {
    long long heard = 0;
    void OnChangeLevel() { ++heard; }
    void OnAdsTime(float seconds) { heard += static_cast<long long>(seconds); }
};

void PostTo(benchmark::State& state, bool typed) {
    heft::Log::SetEchoToStderr(false);
    heft::Engine engine;
    EventDispatcher& bus = EventDispatcher::Instance();
    // The topic and the handler's signature are both chosen by typed, and must agree; the posted
    // value is 1.0f either way.
    const EventID topic = typed ? EventID::OnAdsTime : EventID::OnChangeLevel;
    std::vector<Counter*> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        auto* c = heft::CreateGameObject("listener")->AddComponent<Counter>();
        bus.RegisterListener(topic, typed ? Callback::Of(c, &Counter::OnAdsTime)
                                          : Callback::Of(c, &Counter::OnChangeLevel));
        listeners.push_back(c);
    }
    bus.PostEvent(topic, 1.0f); // warm-up: the snapshot stack reaches its size
    // Read after the warm-up post, so one-time growth is not counted.
    const long long before = static_cast<long long>(heft::AllocationCount());
    for (auto _ : state)
        bus.PostEvent(topic, 1.0f);
    const long long allocations = static_cast<long long>(heft::AllocationCount()) - before;
    state.counters["allocs_per_post"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // The rate flag multiplies by iterations and divides by time, and kInvert flips the result
    // into seconds per listener. With 16 listeners and 160 ns a post, that gives 10 ns.
    state.counters["ns_per_listener"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // front() needs at least one listener, which the smallest Arg, 1, provides.
    benchmark::DoNotOptimize(listeners.front()->heard);
}

void BM_PostEvent(benchmark::State& state) {
    PostTo(state, false);
}
void BM_PostEventTypedPayload(benchmark::State& state) {
    PostTo(state, true);
}

BENCHMARK(BM_PostEvent)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK(BM_PostEventTypedPayload)->Arg(1)->Arg(16)->Arg(256);

} // namespace

BENCHMARK_MAIN();
