// OverlapSphere of radius 6 on maps of 1,000, 10,000 and 100,000 small colliders at the same
// density (one per 4 square units: the map grows with the count), with the allocations per query
// and the candidates found. Also a ray cast of length 6 and one fixed physics step on the same
// maps, for scale. After the runs it prints the cost of the largest map over the smallest one:
// it should stay within 2 (the query pays for the colliders in reach, not for the map).
//
//   cmake --preset release && cmake --build build/release -j6 --target bench_engine_physics
//   build/release/bench/bench_engine_physics

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/diag/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAllocationCounter.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace heft {
namespace {

constexpr int kWeightLayer = 3;
constexpr int kWallLayer = 7;
constexpr float kSpacing = 2.0f; // one collider per 2 x 2 units
constexpr float kRadius = 6.0f;

// A square map of `count` small boxes and balls on a jittered grid, every other one a weight.
class Map {
public:
    explicit Map(int count) : count_(count) {
        Log::SetEchoToStderr(false);
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem<PhysicsSystem>();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        size_ = side * kSpacing;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.6f, 0.6f);
        std::uniform_real_distribution<float> extent(0.3f, 0.6f);
        engine_->world.BeginBatch();
        for (int i = 0; i < count; ++i) {
            GameObject* o = CreateGameObject("piece");
            const float x = (static_cast<float>(i % side) + 0.5f) * kSpacing + jitter(random);
            const float z = (static_cast<float>(i / side) + 0.5f) * kSpacing + jitter(random);
            o->transform.SetPosition(Vec3(x, 0.3f, z));
            o->layer = i % 2 ? kWeightLayer : kWallLayer;
            if (i % 3 == 0)
                o->AddComponent<SphereCollider>(0.5f * extent(random));
            else
                o->AddComponent<BoxCollider>(Vec3(extent(random), extent(random), extent(random)));
        }
        engine_->world.EndBatch();
        for (int i = 0; i < 3; ++i) // let Bullet settle its trees
            engine_->Frame(1.0 / 60);
        std::uniform_real_distribution<float> where(kRadius, size_ - kRadius);
        for (Vec3& c : centres_)
            c = Vec3(where(random), 0.5f, where(random));
        for (Vec3& d : directions_) {
            const float a = where(random);
            d = Vec3(std::cos(a), 0.0f, std::sin(a));
        }
    }
    ~Map() { engine_.reset(); }

    int count() const { return count_; }
    Engine& engine() { return *engine_; }
    PhysicsSystem& physics() { return *engine_->GetSystem<PhysicsSystem>(); }
    const Vec3& Centre(std::size_t i) const { return centres_[i % centres_.size()]; }
    // A walk across the map: 0.3 units between queries (a character at 3 units/s asking ten
    // times a second), turning now and then, kept inside the map.
    Vec3 Walk(std::size_t i) const {
        const std::size_t leg = i / 200; // a new heading every 20 s of walking
        const Vec3 start = centres_[leg % centres_.size()];
        const Vec3 heading = directions_[leg % directions_.size()];
        const float along = 0.3f * static_cast<float>(i % 200);
        Vec3 p = start + heading * along;
        p.x = std::clamp(p.x, kRadius, size_ - kRadius);
        p.z = std::clamp(p.z, kRadius, size_ - kRadius);
        return p;
    }
    const Vec3& Direction(std::size_t i) const { return directions_[i % directions_.size()]; }

    // One map lives at a time (one engine at a time); the last one asked for is kept.
    static Map& Get(int count) {
        if (!current_ || current_->count() != count) {
            current_.reset();
            current_ = std::make_unique<Map>(count);
        }
        return *current_;
    }

private:
    static inline std::unique_ptr<Map> current_;
    int count_;
    float size_ = 0;
    std::unique_ptr<Engine> engine_;
    std::vector<Vec3> centres_ = std::vector<Vec3>(4096);
    std::vector<Vec3> directions_ = std::vector<Vec3>(4096);
};

template <typename Query>
void Measure(benchmark::State& state, Query query) {
    Map& map = Map::Get(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (int warm = 0; warm < 100; ++warm) // buffers reach their size
        query(map, i++);
    // Allocations are counted over an untimed run of queries, away from the harness's own.
    constexpr int kCounted = 1000;
    const long newBefore = static_cast<long>(AllocationCount());
    long bulletAllocations = 0;
    {
        BulletAllocationCounter bullet;
        for (int n = 0; n < kCounted; ++n)
            query(map, i++);
        bulletAllocations = bullet.allocations();
    }
    const long allocations = static_cast<long>(AllocationCount()) - newBefore + bulletAllocations;
    long found = 0;
    for (auto _ : state) {
        found += query(map, i++);
        benchmark::DoNotOptimize(found);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(found) / n;
    state.counters["allocs"] = static_cast<double>(allocations) / kCounted;
}

void OverlapSphere(benchmark::State& state) {
    Measure(state, [](Map& map, std::size_t i) {
        return static_cast<long>(
            map.physics().OverlapSphere(map.Centre(i), kRadius, LayerBit(kWeightLayer)).size());
    });
}

void OverlapSphereWalking(benchmark::State& state) {
    Measure(state, [](Map& map, std::size_t i) {
        return static_cast<long>(
            map.physics().OverlapSphere(map.Walk(i), kRadius, LayerBit(kWeightLayer)).size());
    });
}

void Raycast(benchmark::State& state) {
    Measure(state, [](Map& map, std::size_t i) {
        return map.physics().Raycast(map.Centre(i), map.Direction(i), kRadius, LayerBit(kWallLayer)) ? 1L
                                                                                                     : 0L;
    });
}

void FixedStep(benchmark::State& state) {
    Map& map = Map::Get(static_cast<int>(state.range(0)));
    for (auto _ : state)
        map.physics().FixedUpdate(1.0f / 60.0f);
}

BENCHMARK(OverlapSphere)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(OverlapSphereWalking)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(Raycast)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(FixedStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The part of a fixed step that is ours: syncing the colliders that moved (here none did).
void SyncCheck(benchmark::State& state) {
    Map& map = Map::Get(static_cast<int>(state.range(0)));
    for (auto _ : state)
        map.physics().SyncTransforms();
}
BENCHMARK(SyncCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Prints the runs as usual and keeps each one's time per iteration, for the growth figures.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                nanoseconds_[r.benchmark_name()] = r.GetAdjustedRealTime() * Scale(r);
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintGrowth() const {
        for (const char* name : {"OverlapSphere", "OverlapSphereWalking", "Raycast"}) {
            const auto small = nanoseconds_.find(std::string(name) + "/1000");
            const auto large = nanoseconds_.find(std::string(name) + "/100000");
            if (small == nanoseconds_.end() || large == nanoseconds_.end()) continue;
            const double ratio = large->second / small->second;
            std::printf(
                "%s: %.0f ns per query at 1,000 colliders, %.0f ns at 100,000: x%.2f for 100x the map (%s)\n",
                name, small->second, large->second, ratio, ratio <= 2.0 ? "within 2x" : "OVER 2x");
        }
    }

private:
    static double Scale(const Run& r) {
        switch (r.time_unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1;
        }
    }
    std::map<std::string, double> nanoseconds_;
};

} // namespace
} // namespace heft

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    heft::GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGrowth();
    benchmark::Shutdown();
    return 0;
}
