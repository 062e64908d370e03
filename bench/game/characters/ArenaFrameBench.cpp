// A frame of play of the game's characters with the physics they lean on: a character walking
// through 2,000 weights and 40 walls with a vision-cone query ten times a second, two ragdoll
// fighters slapping in turn and twenty spectators cheering. Reports the time of a whole frame
// and its allocations (Bullet's included).
//
//   build/release/bench/bench_game_characters

#include "app/SystemTable.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRagdoll.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/diag/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAllocationCounter.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/HumanoidControllers.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>

namespace heft {
namespace {

// Times whole engine frames of a crowded physics and animation scene, and averages their
// allocations. Arena's constructor builds the world and runs it for ten simulated seconds;
// SteadyFrame then counts allocations over one stretch of frames and times another. Within each
// frame Walker moves, looks for weights and tests them against walls, while the two Slappers
// trigger their animators in turn. The layers below keep those two queries apart: weights are
// gathered by one, walls block the other.
constexpr int kWeightLayer = 3;
constexpr int kWallLayer = 7;
constexpr float kRadius = 6.0f; // the vision cone's reach

struct Walker : Behaviour {
    CharacterController* controller = nullptr;
    float fall = 0;
    float nextLook = 0;
    long seen = 0;
    void Update() override {
        const float t = static_cast<float>(Time::GameTime());
        const float dt = Time::DeltaTime();
        // On the ground the speed restarts at one frame's gravity instead of building up, yet
        // still presses down so contact is kept. At dt 1/60 that is -0.33, a drop of about 0.03
        // per frame after the scaling below.
        fall = controller->isGrounded() ? -20 * dt : fall - 20 * dt;
        // The heading turns at 0.3 radians a second at speed 6, so an unobstructed path is a
        // circle of radius 6 / 0.3 = 20, walked in about 21 seconds.
        controller->Move(Vec3(std::cos(0.3f * t), 0, std::sin(0.3f * t)) * 6.0f * dt +
                         Vec3(0, fall * 6 * dt, 0));
        if (t < nextLook) return;
        nextLook = t + 0.1f;
        const Vec3 eye = controller->transform().Position() + Vec3(0, 1, 0);
        PhysicsSystem& physics = *engine().GetSystem<PhysicsSystem>();
        // Each weight in reach costs one raycast, so the price of a look grows with local
        // crowding. A weight counts as seen when its ray meets no wall.
        for (Collider* c : physics.OverlapSphere(eye, kRadius, LayerBit(kWeightLayer)))
            seen +=
                physics.Raycast(eye, c->transform().Position() - eye, kRadius, LayerBit(kWallLayer)) ? 0 : 1;
    }
};

struct Slapper : Behaviour {
    Animator* anim = nullptr;
    float offset = 0;
    int turns = 0;
    void Update() override {
        // A turn lasts four seconds. With offsets 0 and 2 the first fighter starts turn 1 at 4 s
        // and the second at 2 s, so a slap comes every two seconds.
        const int turn = static_cast<int>((Time::GameTime() + offset) / 4.0);
        // Without this check the trigger would be set again on every frame of the turn.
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
        // Built here rather than as a plain member, so the log's echo is already off when the
        // engine is constructed.
        engine_ = std::make_unique<Engine>();
        SystemSetup systems;
        systems.physics = true;
        systems.animators = true;
        systems.physicsSettings = {}; // the engine's: every layer meets every other
        InstallSystems(*engine_, std::move(systems));
        // The fixed seed gives the same scatter on each run of a given build, which keeps timings
        // comparable.
        std::mt19937 random(3);
        std::uniform_real_distribution<float> where(-40, 40);
        engine_->world.BeginBatch();
        GameObject* floor = CreateGameObject("floor");
        // The floor is 1 thick and centred at -0.5, so its top lies at y = 0; weights of radius
        // 0.3 placed at 0.3 just rest on it.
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
        // The right side of the assignment is evaluated first, so the CharacterController is added
        // before the Walker. Walker uses the pointer unchecked, so it must be set before the first
        // Update.
        walker->AddComponent<Walker>()->controller = walker->AddComponent<CharacterController>();
        for (int i = 0; i < 22; ++i) {
            GameObject* body = CreateGameObject(i < 2 ? "fighter" : "spectator");
            // Fighters stand 0.9 apart at z 45 and 45.9; spectators 2 to 21 line up from x -18 to
            // 20 at z 48. All are on the floor but beyond the weights, which end at 40.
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
                // Speeds from 0.84 to 1.22 let spectators sharing a clip drift out of step, so
                // their loops don't all wrap in the same frame.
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
    Arena arena;
    // 240 frames are four simulated seconds, one full slap turn, so the average includes the slaps
    // and not just idle frames.
    constexpr int kCounted = 240;
    const long newBefore = static_cast<long>(AllocationCount());
    long bulletAllocations = 0;
    {
        // Scoped to the counted frames, so the counter is gone before the timed loop starts.
        BulletAllocationCounter bullet;
        for (int i = 0; i < kCounted; ++i)
            arena.engine().Frame(1.0 / 60);
        bulletAllocations = bullet.allocations();
    }
    const long allocations = static_cast<long>(AllocationCount()) - newBefore + bulletAllocations;
    for (auto _ : state)
        arena.engine().Frame(1.0 / 60);
    state.counters["allocs"] = static_cast<double>(allocations) / kCounted;
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace heft

BENCHMARK_MAIN();
