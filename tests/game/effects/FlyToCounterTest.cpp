// Flying to a counter on the canvas: an item's straight flight and the counter's bump, particles
// that give their effect back to the pool, and the attractor that pulls particles to a target.

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiParticleRenderer.h"
#include "game/effects/IconScale.h"
#include "game/effects/ItemFlyOnUI.h"
#include "game/effects/ParticleFlyUI.h"
#include "game/effects/ParticleMoveTarget.h"
#include "tests/engine/ui/UiTestScene.h"

#include <glm/geometric.hpp>

namespace heft::test {
namespace {

// Puts an item, a particle burst and an attractor on a canvas with a target and checks in stepped
// time how each gets there. A test creates its objects through the scene fixture, adds the
// behaviour, then advances frames with Step or RunFor and reads positions, active flags and
// particle counts in between. The burst helper gives particles a known count and no speed of their
// own, so what moves them is the behaviour being checked. The attractor has to be configured
// before its object is switched on.
class FlyToCounterTest : public UiTestScene {
protected:
    // A canvas particle system of `count` particles, all emitted at once, standing still.
    ParticleSystem* Coins(GameObject& on, int count, float life) {
        auto* ps = on.AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.looping = false;
        ps->main.startSpeed = {0, 0};
        ps->main.startLifetime = {life, life};
        // The cap equals the burst size, and the zero rate below leaves Emit to decide the count.
        ps->main.maxParticles = count;
        ps->emission.rateOverTime = 0;
        ps->shape.shape = EmitShape::Point;
        ps->Play();
        ps->Emit(count);
        return ps;
    }
};

TEST_F(FlyToCounterTest, AnItemFliesStraightToItsCounterInSixTenthsOfASecondAndBumpsIt) {
    GameObject* counter = Control("CoinPill", {100, 1800}, {200, 80});
    counter->AddComponent<IconScale>();
    GameObject* coin = Control("Coin", {540, 600}, {60, 60});
    auto* item = coin->AddComponent<ItemFlyOnUI>();
    Step();
    const Vec3 from = coin->transform.Position(), to = counter->transform.Position();
    item->Fly(counter->transform);
    RunFor(0.3);
    const Vec3 half = coin->transform.Position();
    // At even speed one 60 Hz frame covers about 2.8% of a 0.6 s flight, so the 5% allowance
    // absorbs a frame of offset but not a clearly curved path.
    EXPECT_NEAR(glm::length(half - (from + to) * 0.5f), 0.0f, 0.05f * glm::length(to - from)) << "straight";
    EXPECT_TRUE(coin->activeSelf());
    RunFor(0.3);
    EXPECT_NEAR(glm::length(coin->transform.Position() - to), 0.0f, 1e-3f);
    // The bump has to be read within a few frames of landing, because 0.3 s later the scale is
    // back at 1.
    Step(2);
    EXPECT_FALSE(coin->activeSelf()) << "landed: back to the pool";
    EXPECT_GT(counter->transform.LocalScale().x, 1.0f) << "the counter bumps";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(counter->transform.LocalScale().x, 1.0f);
}

TEST_F(FlyToCounterTest, ParticlesSwitchTheirEffectOffASecondAfterTheFirstIsNearlyDead) {
    GameObject* fx = Control("CoinBurst", {540, 960}, {10, 10});
    Coins(*fx, 5, 0.5f);
    fx->AddComponent<ParticleFlyUI>();
    // The three checks fall at 0.38 s, 1.38 s and 1.48 s, on both sides of the switch-off at 1.4
    // s.
    RunFor(0.38);
    EXPECT_TRUE(fx->activeSelf());
    RunFor(1.0); // nearly dead at 0.4 s; a second later it is off
    EXPECT_TRUE(fx->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(fx->activeSelf());

    // Switched off early by other code and used again: the old switch-off does not cut it short.
    fx->SetActive(true);
    fx->GetComponent<ParticleSystem>()->Emit(5);
    // This passes the 0.4 s mark, so the one-second wait has begun when the object is switched
    // off.
    RunFor(0.45);
    fx->SetActive(false);
    fx->SetActive(true);
    RunFor(0.9);
    EXPECT_TRUE(fx->activeSelf());
}

TEST_F(FlyToCounterTest, TheAttractorKillsArrivalsPullsTheRestAndReportsTheFirstCloseOneOnce) {
    GameObject* target = Control("Counter", {900, 1800}, {100, 100});
    GameObject* fx = Control("CoinBurst", {540, 960}, {10, 10});
    // An attractor that comes up without a system disables itself, so the object stays inactive
    // until the system, radius and target are set.
    fx->SetActive(false);
    ParticleSystem* ps = Coins(*fx, 10, 2.0f);
    auto* renderer = fx->AddComponent<UiParticleRenderer>();
    auto* pull = fx->AddComponent<ParticleMoveTarget>();
    pull->m_ParticleSystem = ps;
    pull->m_MaxSpeed = 40;
    pull->m_DestinationRadius = 5;
    int completions = 0;
    pull->SetInfoMove(&target->transform, [&completions] { ++completions; });
    fx->SetActive(true);
    ps->Play();
    ps->Emit(10);
    EXPECT_TRUE(renderer->enabled());
    const Vec3 d = pull->GetDestinationPosition();
    // The target minus the burst's centre: 900 - 540 = 360 and 1800 - 960 = 840.
    EXPECT_NEAR(glm::length(d - Vec3(360, 840, 0)), 0.0f, 1e-3f)
        << "the target in the burst's particle units";

    Step(2); // pulled once they have aged
    for (const Particle& p : ps->particles())
        EXPECT_LT(glm::length(p.position - d), glm::length(d)) << "pulled towards it";
    RunFor(3.0);
    EXPECT_EQ(ps->ParticleCount(), 0) << "all arrived and died";
    // Ten particles share one callback, which must run for the first close one and not again.
    EXPECT_EQ(completions, 1);

    // Particles born inside the radius die at once.
    pull->m_DestinationRadius = 1000;
    // The burst starts about 914 units from the target (the length of 360, 840), inside the radius
    // of 1000, so one frame is enough.
    ps->Emit(10);
    Step();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(FlyToCounterTest, TheAttractorsMovementsEachReachTheTargetWithoutOvershooting) {
    GameObject* fx = CreateGameObject("Attractor");
    fx->SetActive(false); // the movement alone: no system needed
    auto* pull = fx->AddComponent<ParticleMoveTarget>();
    const Vec3 from(10, 0, 0), to(0, 10, 0);
    for (auto movement : {ParticleMoveTarget::Movement::Linear, ParticleMoveTarget::Movement::Smooth,
                          ParticleMoveTarget::Movement::Sphere}) {
        pull->m_Movement = movement;
        pull->m_MaxSpeed = 1;
        Vec3 p = from;
        // The last argument climbs by 0.05 and is held at 1 from the twentieth call. The path is
        // about 14.1 long and a step at most 1, so 100 calls leave ample room to arrive, and a
        // movement that overshot would not settle on the target.
        for (int i = 0; i < 100; ++i)
            p = pull->GetAttractedPosition(p, to, 1.0f, std::min(1.0f, 0.05f * float(i + 1)));
        EXPECT_NEAR(glm::length(p - to), 0.0f, 1e-3f) << static_cast<int>(movement);
        const Vec3 step = pull->GetAttractedPosition(from, to, 1.0f, 0.5f);
        EXPECT_LE(glm::length(step - from), 1.0f + 1e-4f) << "at most m_MaxSpeed";
    }
}

TEST_F(FlyToCounterTest, AnAttractorWithoutParticlesSaysSoAndSwitchesOff) {
    // The capture must exist before AddComponent, since the message is logged during that call,
    // with no frame in between.
    LogCapture log;
    GameObject* fx = CreateGameObject("Attractor");
    auto* pull = fx->AddComponent<ParticleMoveTarget>();
    EXPECT_FALSE(pull->enabled());
    EXPECT_TRUE(log.Contains("No particle system attached to particle attractor script"));
}

} // namespace
} // namespace heft::test
