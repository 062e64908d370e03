// OverlapSphere of radius 6 on maps of 1,000, 10,000 and 100,000 small colliders at the same
// density (one per 4 square units: the map grows with the count), with the allocations per query
// and the candidates found. Also a ray cast of length 6 and one fixed physics step on the same
// maps, for scale. After the runs it prints the cost of the largest map over the smallest one:
// it should stay within 2 (the query pays for the colliders in reach, not for the map).
//
//   cmake --preset release && cmake --build build/release -j6 --target bench_physics
//   build/release/bench/bench_physics

#include "bench/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/HumanoidControllers.h"
#include "engine/anim/HumanoidRagdoll.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAllocationCounter.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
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

    // One map lives at a time (the engine is a singleton); the last one asked for is kept.
    static Map& Get(int count) {
        if (!current_ || current_->count() != count) {
            current_.reset();
            current_ = std::make_unique<Map>(count);
        }
        return *current_;
    }
    static void Drop() { current_.reset(); }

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
    const long newBefore = static_cast<long>(bench::AllocationCount());
    long bulletAllocations = 0;
    {
        BulletAllocationCounter bullet;
        for (int n = 0; n < kCounted; ++n)
            query(map, i++);
        bulletAllocations = bullet.allocations();
    }
    const long allocations = static_cast<long>(bench::AllocationCount()) - newBefore + bulletAllocations;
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
            Physics::OverlapSphere(map.Centre(i), kRadius, LayerBit(kWeightLayer)).size());
    });
}

void OverlapSphereWalking(benchmark::State& state) {
    Measure(state, [](Map& map, std::size_t i) {
        return static_cast<long>(Physics::OverlapSphere(map.Walk(i), kRadius, LayerBit(kWeightLayer)).size());
    });
}

void Raycast(benchmark::State& state) {
    Measure(state, [](Map& map, std::size_t i) {
        return Physics::Raycast(map.Centre(i), map.Direction(i), kRadius, LayerBit(kWallLayer)) ? 1L : 0L;
    });
}

void FixedStep(benchmark::State& state) {
    Map& map = Map::Get(static_cast<int>(state.range(0)));
    auto* physics = map.engine().GetSystem<PhysicsSystem>();
    for (auto _ : state)
        physics->FixedUpdate(1.0f / 60.0f);
}

BENCHMARK(OverlapSphere)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(OverlapSphereWalking)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(Raycast)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(FixedStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The part of a fixed step that is ours: checking every collider's transform for a change.
void SyncCheck(benchmark::State& state) {
    Map::Get(static_cast<int>(state.range(0)));
    for (auto _ : state)
        Physics::SyncTransforms();
}
BENCHMARK(SyncCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A frame of play with everything this layer runs: a character walking through 2,000 weights and
// 40 walls with a vision-cone query ten times a second, two ragdoll fighters slapping in turn and
// twenty spectators cheering. Reports the time of a whole frame and its allocations.
struct Walker : Behaviour {
    CharacterController* controller = nullptr;
    float fall = 0;
    float nextLook = 0;
    long seen = 0;
    void Update() override {
        const float t = static_cast<float>(Time::GameTime());
        const float dt = Time::DeltaTime();
        fall = controller->isGrounded() ? -20 * dt : fall - 20 * dt;
        controller->Move(Vec3(std::cos(0.3f * t), 0, std::sin(0.3f * t)) * 6.0f * dt +
                         Vec3(0, fall * 6 * dt, 0));
        if (t < nextLook) return;
        nextLook = t + 0.1f;
        const Vec3 eye = controller->transform().Position() + Vec3(0, 1, 0);
        for (Collider* c : Physics::OverlapSphere(eye, kRadius, LayerBit(kWeightLayer)))
            seen +=
                Physics::Raycast(eye, c->transform().Position() - eye, kRadius, LayerBit(kWallLayer)) ? 0 : 1;
    }
};

struct Slapper : Behaviour {
    Animator* anim = nullptr;
    float offset = 0;
    int turns = 0;
    void Update() override {
        const int turn = static_cast<int>((Time::GameTime() + offset) / 4.0);
        if (turn == turns) return;
        turns = turn;
        anim->SetInteger("IDMegaSlap", turn % 8);
        anim->SetTrigger("MegaSlap");
    }
};

class Arena {
public:
    Arena() {
        Log::SetEchoToStderr(false);
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem<PhysicsSystem>();
        engine_->AddSystem<AnimatorSystem>();
        std::mt19937 random(3);
        std::uniform_real_distribution<float> where(-40, 40);
        engine_->world.BeginBatch();
        GameObject* floor = CreateGameObject("floor");
        floor->transform.SetPosition(Vec3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>(Vec3(100, 1, 100));
        for (int i = 0; i < 2000; ++i) {
            GameObject* w = CreateGameObject("weight");
            w->layer = kWeightLayer;
            w->transform.SetPosition(Vec3(where(random), 0.3f, where(random)));
            w->AddComponent<SphereCollider>(0.3f);
        }
        for (int i = 0; i < 40; ++i) {
            GameObject* w = CreateGameObject("wall");
            w->layer = kWallLayer;
            w->transform.SetPosition(Vec3(where(random), 1, where(random)));
            w->AddComponent<BoxCollider>(Vec3(3, 2, 0.5f));
        }
        GameObject* walker = CreateGameObject("walker");
        walker->AddComponent<Walker>()->controller = walker->AddComponent<CharacterController>();
        for (int i = 0; i < 22; ++i) {
            GameObject* body = CreateGameObject(i < 2 ? "fighter" : "spectator");
            body->transform.SetPosition(i < 2 ? Vec3(0, 0, 45 + 0.9f * i) : Vec3(2.0f * i - 22, 0, 48));
            const HumanoidRig rig = HumanoidRig::Build(body->transform);
            HumanoidRagdoll::Build(rig);
            auto* anim = body->AddComponent<Animator>(i < 2 ? HumanoidControllers::Fighter()
                                                            : HumanoidControllers::Spectator());
            if (i < 2) {
                auto* slapper = body->AddComponent<Slapper>();
                slapper->anim = anim;
                slapper->offset = 2.0f * static_cast<float>(i);
            } else {
                anim->speed = 0.8f + 0.02f * static_cast<float>(i);
                anim->Play(i % 3 == 0 ? "Clapping" : i % 3 == 1 ? "Raylling" : "Cheering");
            }
        }
        engine_->world.EndBatch();
        for (int i = 0; i < 600; ++i) // ten seconds: everything has played and settled once
            engine_->Frame(1.0 / 60);
    }
    Engine& engine() { return *engine_; }

private:
    std::unique_ptr<Engine> engine_;
};

void SteadyFrame(benchmark::State& state) {
    Map::Drop(); // one engine at a time
    Arena arena;
    constexpr int kCounted = 240;
    const long newBefore = static_cast<long>(bench::AllocationCount());
    long bulletAllocations = 0;
    {
        BulletAllocationCounter bullet;
        for (int i = 0; i < kCounted; ++i)
            arena.engine().Frame(1.0 / 60);
        bulletAllocations = bullet.allocations();
    }
    const long allocations = static_cast<long>(bench::AllocationCount()) - newBefore + bulletAllocations;
    for (auto _ : state)
        arena.engine().Frame(1.0 / 60);
    state.counters["allocs"] = static_cast<double>(allocations) / kCounted;
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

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
