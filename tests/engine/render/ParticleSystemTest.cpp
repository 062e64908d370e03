// CPU particle systems: bursts and rate, lifetime, cap, gravity, spaces, spin, stop, and reading
// and writing the live particles.

#include "engine/render/ParticleSystem.h"

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace heft::test {

// Drives a particle system both through the engine's frames and by hand, and compares the live
// particles with worked-out counts, positions and ages. Tests of the schedule use Step and RunFor,
// which let the system emit by its own clock; the others call Emit and then Simulate, so the
// number of particles and their age are known exactly. Make supplies the common start, and each
// test changes the settings it needs before any time passes.
class ParticleSystemTest : public EngineFixture {
protected:
    ParticleSystemTest() { InstallSystems(engine(), SystemSetup::Presentation(false)); }

    // The emitter sits at x = 10, away from the origin, so world and local positions can be told
    // apart. The rate is set to 0, which leaves emission to bursts and Emit unless a test raises
    // it.
    ParticleSystem* Make(bool looping = false) {
        engine().world.BeginBatch();
        GameObject* go = CreateGameObject("Fx");
        go->transform.SetPosition({10, 0, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.looping = looping;
        ps->main.duration = 1;
        ps->main.startLifetime = {0.5f, 0.5f};
        ps->emission.rateOverTime = 0;
        engine().world.EndBatch();
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnScheduleAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = Make(true);
    ps->emission.bursts = {{0.0f, 12}, {0.5f, 5}};
    ps->emission.rateOverTime = 20;
    Step();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->ParticleCount(), 12);
    RunFor(0.45);
    EXPECT_EQ(ps->ParticleCount(), 12 + 9); // 20 per second for 0.47 s
    Step(3);                                // past 0.5 s: the first burst has died
    // The steady rate has given 10 by now. The oldest of them was born at 1/20 = 0.05 s and lives
    // until 0.55 s, so none is missing yet.
    EXPECT_EQ(ps->ParticleCount(), 5 + 10);
    RunFor(0.6); // the cycle restarts with its burst
    // At 20 per second and 0.5 s of life the rate alone keeps about 10 alive, so reaching 12 takes
    // the repeated burst.
    EXPECT_GE(ps->ParticleCount(), 12);

    // Stop ends emission but leaves the live particles to run out, which is why isPlaying and
    // IsAlive differ here. The 0.6 s that follow outlast the 0.5 s lifetime.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    RunFor(0.6);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, CapGravityAndWorldSpaceShapeTheParticles) {
    ParticleSystem* ps = Make();
    ps->main.maxParticles = 50;
    ps->main.gravityModifier = 1;
    // Without a start speed, all velocity comes from gravity.
    ps->main.startSpeed = {0, 0};
    ps->main.simulationSpace = SimulationSpace::World;
    ps->Emit(80);
    EXPECT_EQ(ps->ParticleCount(), 50);
    for (const Particle& p : ps->particles())
        EXPECT_NEAR(glm::length(p.position - Vec3(10, 0, 0)), 0.0f, ps->shape.radius + 1e-4f);
    ps->Simulate(0.25f);
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.y, -9.81f * 0.25f, 1e-4f);
        // A particle may start up to the shape's radius above the emitter, so the fall has to
        // outweigh that height.
        EXPECT_LT(p.position.y, 0.0f);
    }
    // Over its life a particle fades and shrinks as the curves say.
    ps->colorOverLifetime = Gradient(Color(1.0f), Color(1, 1, 1, 0));
    ps->sizeOverLifetime = FloatCurve(1.0f, 0.0f);
    // After 0.25 s of a 0.5 s life the age is 0.5, halfway along both curves. They were set after
    // Simulate, so colour and size are worked out from the age when asked for.
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(ps->ColorOf(p).w, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->SizeOf(p), p.startSize * 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeReadAndWrittenBack) {
    ParticleSystem* ps = Make();
    ps->Emit(10);
    std::vector<Particle> buffer(4);
    // A buffer smaller than the live count limits the copy; the return value says how many entries
    // were filled.
    EXPECT_EQ(ps->GetParticles(buffer), 4);
    buffer.resize(16);
    ASSERT_EQ(ps->GetParticles(buffer), 10);
    buffer[0].position = {1, 2, 3};
    buffer[1].remainingLifetime = 0; // killed by the writer
    ps->SetParticles(buffer, 10);
    EXPECT_EQ(ps->ParticleCount(), 9);
    EXPECT_EQ(ps->particles()[0].position, Vec3(1, 2, 3));
    EXPECT_NEAR(ps->particles()[0].Age01(), 0.0f, 1e-6f);
}

TEST_F(ParticleSystemTest, EachParticleKeepsTurningAtTheSpinItWasBornWithEitherWayRound) {
    ParticleSystem* ps = Make();
    // Two seconds of life outlast the 0.5 s simulated below, so no particle dies and index i still
    // matches spins[i].
    ps->main.startLifetime = {2, 2};
    ps->main.startRotation = {10, 10};
    // The range gives the speed of turning only; the sign differs from particle to particle, hence
    // the absolute values below.
    ps->main.startAngularVelocity = {90, 270};
    ps->Emit(50);
    std::vector<float> spins;
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(std::abs(p.angularVelocity), 90.0f);
        EXPECT_LE(std::abs(p.angularVelocity), 270.0f);
        spins.push_back(p.angularVelocity);
    }
    EXPECT_LT(*std::min_element(spins.begin(), spins.end()), 0.0f) << "some turn one way";
    EXPECT_GT(*std::max_element(spins.begin(), spins.end()), 0.0f) << "and some the other";
    ps->Simulate(0.5f);
    // The angle is not wrapped: a spin of -270 ends at 10 - 135 = -125 degrees.
    for (std::size_t i = 0; i < spins.size(); ++i)
        EXPECT_NEAR(ps->particles()[i].rotation, 10 + 0.5f * spins[i], 1e-3f);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsEmissionAfterItsDurationAndReplaysWhenEnabledAgain) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 10;
    RunFor(1.2);
    EXPECT_FALSE(ps->isEmitting());
    // This counts the particles still alive, not all that were emitted: at 1.2 s those born before
    // 0.7 s are gone.
    const int emitted = ps->ParticleCount();
    EXPECT_LE(emitted, 10);
    // Emission ended at 1 s, so the last particle is dead by about 1.5 s, well before the 1.8 s
    // reached here.
    RunFor(0.6);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true); // play on awake restarts it
    EXPECT_TRUE(ps->isEmitting());
}

} // namespace heft::test
