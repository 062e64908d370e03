// A running physics scene allocates nothing frame after frame once it is warm: simulation steps,
// kinematic moves, contact tracking, controller moves with their reports, and queries.

#include "PhysicsFixture.h"
#include "engine/diag/AllocationCounter.h"
#include "engine/physics/BulletAllocationCounter.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"

#include <cmath>

namespace heft::test {
namespace {

// Walks into the wall and back, asks the queries the vision cone asks, and counts what it hears.
struct Patrol : Behaviour {
    CharacterController* controller = nullptr;
    Rigidbody* platform = nullptr;
    int hits = 0;
    int seen = 0;
    void Update() override {
        const float t = static_cast<float>(Time::GameTime());
        const float dt = Time::DeltaTime();
        controller->Move(Vec3(std::sin(t) * 5 * dt, -10 * dt * dt, 0));
        platform->transform().SetPosition(Vec3(-6 + std::sin(2 * t), 0.5f, 3));
        PhysicsSystem& physics = *engine().GetSystem<PhysicsSystem>();
        for (Collider* c : physics.OverlapSphere(controller->transform().Position(), 6, LayerBit(3)))
            seen +=
                physics.Raycast(controller->transform().Position(), c->transform().Position(), 6, LayerBit(7))
                    ? 0
                    : 1;
    }
    void OnControllerColliderHit(const ControllerColliderHit&) override { ++hits; }
};

class SteadyStateTest : public PhysicsFixture {};

TEST_F(SteadyStateTest, AWarmSceneAllocatesNothingPerFrame) {
    Floor();
    for (int i = 0; i < 20; ++i) {
        Box("wall", Vec3(3, 1, static_cast<float>(i) - 10), Vec3(0.5f, 2, 1), 7);
        Ball("weight", Vec3(-2, 0.3f, static_cast<float>(i) - 10), 0.3f, 3);
    }
    for (int i = 0; i < 10; ++i)
        DynamicBall("ball", Vec3(static_cast<float>(i) - 5, 3 + static_cast<float>(i), 6), 0.4f);
    Rigidbody* platform = Make<BoxCollider>("platform", Vec3(-6, 0.5f, 3), 0, Vec3(2, 0.2f, 2))
                              ->gameObject()
                              .AddComponent<Rigidbody>();
    platform->SetKinematic(true);
    DynamicBall("rider", Vec3(-6, 1.2f, 3), 0.3f);
    engine().world.BeginBatch();
    GameObject* walker = CreateGameObject("walker");
    auto* patrol = walker->AddComponent<Patrol>();
    patrol->controller = walker->AddComponent<CharacterController>();
    patrol->platform = platform;
    engine().world.EndBatch();

    RunFor(6); // bodies land and fall asleep, buffers grow to what the scene needs
    BulletAllocationCounter bullet;
    const std::uint64_t before = AllocationCount();
    const int hitsBefore = patrol->hits;
    RunFor(2);
    EXPECT_EQ(AllocationCount() - before, 0u) << "operator new calls over 120 frames";
    EXPECT_EQ(bullet.allocations(), 0) << "Bullet allocations over 120 frames";
    EXPECT_GT(patrol->hits, hitsBefore) << "the scene did work: the walker kept touching things";
    EXPECT_GT(patrol->seen, 0);
}

} // namespace
} // namespace heft::test
