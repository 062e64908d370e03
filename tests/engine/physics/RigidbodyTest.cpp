// Rigid bodies in the simulation: gravity, the kinematic switch, impulses, time scale, collision
// enter reports and the layer matrix.

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

#include <vector>

namespace heft::test {
namespace {

// Steps rigid bodies through the simulation and compares their poses, velocities and collision
// reports with values worked out by hand. CollisionLog sits on an object and keeps a copy of each
// enter that object hears, so a test can count and read them after the run. Exact comparisons are
// used where a body must not move at all, and tolerances where the solver moves it. Bodies are
// built in a batch, then changed through Rigidbody or Transform, and stepped before the outcome is
// read.
struct CollisionLog : Behaviour {
    std::vector<Collision> enters;
    void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
};

class RigidbodyTest : public PhysicsFixture {
protected:
    // A dynamic slab of 2 x 0.5 x 2 units.
    Rigidbody* Slab(const Vec3& position) {
        // Box opens and closes a batch of its own inside this one. The outer batch holds the
        // object back until the Rigidbody is on it too, so batches have to nest.
        engine().world.BeginBatch();
        Rigidbody* body = Box("slab", position, Vec3(2, 0.5f, 2))->gameObject().AddComponent<Rigidbody>();
        engine().world.EndBatch();
        return body;
    }
};

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformUntilSwitchedToDynamicThenFalls) {
    Rigidbody* body = DynamicBall("ball", Vec3(0, 5, 0));
    body->SetKinematic(true);
    Transform& t = body->transform();
    t.SetPosition(Vec3(1, 6, 0));
    Step(30);
    EXPECT_EQ(t.Position(), Vec3(1, 6, 0)) << "kinematic: gravity does not move it";
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 6, 0), 0.1f).size(), 1u)
        << "its collider went with the transform";

    body->SetKinematic(false);
    Step(30); // half a second
    // 30 frames are 0.5 s, so the formula gives 1.226. Stepwise integration lands slightly off
    // that, for example 1.267 when each step updates velocity before position, and the tolerance
    // of 0.1 covers the difference.
    const float fallen = 6 - t.Position().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.1f) << "free fall from rest";
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f, 0.1f);
    EXPECT_NEAR(t.Position().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, AFrozenBodyHoldsItsPlaceAgainstEverythingBlocksOthersAndThawedFallsFromRest) {
    Rigidbody* body = Slab(Vec3(0, 5, 0));
    // Gives the slab a downward speed, so the zero velocity after freezing shows that the speed
    // was dropped.
    Step(20); // falling
    body->SetFrozen(true);
    EXPECT_EQ(physics.DynamicBodyCount(), 0u) << "out of the simulation";
    Transform& t = body->transform();
    const Vec3 held = t.Position();
    EXPECT_EQ(body->velocity(), Vec3(0.0f));

    // Pushed, swept through by a kinematic body and landed on: it stays where it is.
    body->AddForce(Vec3(100, 0, 0), ForceMode::Impulse);
    // Neither this velocity nor the impulse before it may be stored for later: after the thaw the
    // slab must fall from rest and keep its x.
    body->SetVelocity(Vec3(0, 3, 0));
    Rigidbody* sweeper = DynamicBall("sweeper", held + Vec3(-2, 0, -0.6f), 0.2f);
    sweeper->SetKinematic(true);
    Rigidbody* lander = DynamicBall("lander", held + Vec3(0.2f, 3, 0.4f), 0.5f);
    for (int i = 0; i < 120; ++i) {
        // Runs from x -2 to +2 relative to the slab, whose half width is 1, so the sweeper passes
        // right through it. It stays 1 away in z from the lander, more than their radii of 0.2 and
        // 0.5 together, so the two never touch.
        sweeper->transform().SetPosition(held + Vec3(-2 + 4 * static_cast<float>(i) / 119, 0, -0.6f));
        Step();
    }
    EXPECT_EQ(t.Position(), held);
    EXPECT_EQ(body->velocity(), Vec3(0.0f));
    // Half the slab's thickness, 0.25, plus the lander's radius, 0.5, gives 0.75.
    EXPECT_NEAR(lander->transform().Position().y, held.y + 0.75f, 0.02f) << "resting on the frozen slab";

    body->SetFrozen(false);
    // No step runs between the thaw and this line, so the lander never rides on or presses the
    // falling slab.
    lander->SetFrozen(true); // out of the way
    Step(30);
    EXPECT_NEAR(held.y - t.Position().y, 0.5f * 9.81f * 0.25f, 0.1f) << "free fall from rest";
    EXPECT_NEAR(t.Position().x, held.x, 1e-3f);
}

TEST_F(RigidbodyTest, ImpulsesChangeVelocityAtOnceAndAtAPointAlsoSpin) {
    Rigidbody* body = DynamicBall("ball", Vec3(0, 5, 0));
    body->SetMass(2);
    body->SetUseGravity(false);
    body->AddForce(Vec3(4, 0, 0), ForceMode::Impulse);
    // Read with no step in between: the impulse is divided by the mass set above and applied
    // within the call.
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f) << "4 N s on 2 kg";
    Step(60);
    EXPECT_NEAR(body->transform().Position().x, 2.0f, 0.05f) << "a second at 2 units/s";
    EXPECT_NEAR(body->transform().Position().y, 5.0f, 1e-4f) << "no gravity";

    Rigidbody* spinner = DynamicBall("spinner", Vec3(10, 5, 0));
    spinner->SetUseGravity(false);
    // The offset is +0.5 in x, so the torque impulse is (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0). A
    // solid ball of 1 kg and radius 0.5 has inertia 0.1, which gives about -5 rad/s. The check
    // below needs only the direction and a clear size.
    spinner->AddForceAtPosition(Vec3(0, 0, 1), Vec3(10.5f, 5, 0), ForceMode::Impulse);
    EXPECT_NEAR(spinner->velocity().z, 1.0f, 1e-5f);
    EXPECT_LT(spinner->angularVelocity().y, -0.1f) << "pushed +z at its +x side: turns about -y";
}

TEST_F(RigidbodyTest, TimeScaleZeroFreezesBodiesAndOneResumesThem) {
    Rigidbody* body = DynamicBall("ball", Vec3(0, 5, 0));
    body->SetVelocity(Vec3(3, 0, 0));
    Step(10);
    const Vec3 before = body->transform().Position();
    Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(body->transform().Position(), before);
    Time::SetTimeScale(1);
    Step(10);
    // Ten frames at 3 units/s cover 0.5, so passing 0.4 shows the velocity survived the stop.
    EXPECT_GT(body->transform().Position().x, before.x + 0.4f);
}

TEST_F(RigidbodyTest, BodiesLandOnStaticCollidersAndBothSidesHearTheCollision) {
    BoxCollider* floor = Floor(2);
    auto* floorLog = floor->gameObject().AddComponent<CollisionLog>();
    Rigidbody* body = DynamicBall("ball", Vec3(0, 3, 0), 0.5f, 6);
    auto* ballLog = body->gameObject().AddComponent<CollisionLog>();
    // The ball falls 2.5 in about 0.7 s and arrives at about 7 units/s. The rest of the two
    // seconds is spent on the floor, where a repeated enter would show up in the log.
    RunFor(2);
    EXPECT_NEAR(body->transform().Position().y, 0.5f, 0.02f) << "resting on the floor";
    ASSERT_EQ(ballLog->enters.size(), 1u) << "one enter, not one per step of resting";
    ASSERT_EQ(floorLog->enters.size(), 1u);
    const Collision& hit = ballLog->enters[0];
    EXPECT_EQ(hit.gameObject, &floor->gameObject());
    EXPECT_EQ(hit.layer, 2);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "from the floor towards the ball";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
    EXPECT_LT(hit.relativeVelocity.y, -5.0f) << "it came down fast";
    EXPECT_EQ(floorLog->enters[0].gameObject, &body->gameObject());
    EXPECT_EQ(floorLog->enters[0].layer, 6);
    EXPECT_NEAR(floorLog->enters[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TheLayerMatrixDecidesWhatCollides) {
    Floor(2);
    physics.SetLayerCollision(2, 6, false);
    EXPECT_TRUE(!physics.layerCollisions().Collides(6, 2)) << "the matrix is symmetric";
    Rigidbody* ghost = DynamicBall("ghost", Vec3(0, 1, 0), 0.5f, 6);
    // The control case: it differs from the ghost in layer and place, so its landing shows the
    // floor still blocks other layers.
    Rigidbody* solid = DynamicBall("solid", Vec3(5, 1, 0), 0.5f, 7);
    RunFor(1);
    EXPECT_LT(ghost->transform().Position().y, -1.0f) << "fell through the floor";
    EXPECT_NEAR(solid->transform().Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, WritingADynamicBodysTransformTeleportsItAndSwitchingOffTheColliderDropsIt) {
    Floor();
    Rigidbody* body = DynamicBall("ball", Vec3(0, 0.5f, 0));
    RunFor(1);
    body->transform().SetPosition(Vec3(4, 3, 0));
    Step();
    // One step of gravity lowers the ball by only about 0.003, so a height between 2.9 and 3 means
    // the written pose was taken up and the fall went on from there.
    EXPECT_NEAR(body->transform().Position().x, 4.0f, 1e-4f);
    EXPECT_LT(body->transform().Position().y, 3.0f);
    EXPECT_GT(body->transform().Position().y, 2.9f);

    // Lets the ball drop from its new place and settle before the collider is switched off.
    RunFor(2);
    body->collider()->SetEnabled(false);
    EXPECT_EQ(body->collider(), nullptr) << "a body needs an enabled collider to take part";
    const Vec3 held = body->transform().Position();
    RunFor(0.5);
    EXPECT_EQ(body->transform().Position(), held) << "out of the world, nothing moves it";
    EXPECT_EQ(physics.DynamicBodyCount(), 0u);
}

TEST_F(RigidbodyTest, ABodyWhoseVelocityIsLoweredEveryFrameFallsFaster) {
    // What a falling piece does to fall harder than gravity alone.
    Rigidbody* plain = DynamicBall("plain", Vec3(0, 50, 0));
    Rigidbody* heavy = DynamicBall("heavy", Vec3(5, 50, 0));
    for (int i = 0; i < 30; ++i) {
        Vec3 v = heavy->velocity();
        // Adds 50 / 60 per frame, which is 25 over 30 frames. Gravity acts on both bodies alike
        // and cancels out in the difference.
        v.y -= 50.0f * static_cast<float>(kFrame);
        heavy->SetVelocity(v);
        Step();
    }
    EXPECT_NEAR(heavy->velocity().y - plain->velocity().y, -25.0f, 0.5f);
}

} // namespace
} // namespace heft::test
