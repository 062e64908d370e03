// The stock controllers driven the way the game drives them: the duel's slap calls with their
// events, the walker's blend and spin, the screen character's states and the crowd's loops.

#include "game/characters/HumanoidControllers.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

#include <optional>

namespace heft::test {
namespace {

using B = HumanoidBone;

// Receives the events fired by the clips. Hits are kept as times instead of a plain count, so a
// test can check both that a slap landed once and how long after its trigger it did.
struct Fighter : Behaviour {
    std::vector<double> hits; // game time of each OnSlapHit
    int endTurns = 0;
    void OnSlapHit() { hits.push_back(Time::GameTime()); }
    void EndTurn() { ++endTurns; }
};

class HumanoidControllersTest : public EngineFixture {
protected:
    HumanoidControllersTest() { engine().AddSystem<AnimatorSystem>(); }

    // Builds a rigged body with its animator and event receiver, and points rig, animator and
    // fighter at it. A second call in one test repoints all three, so the members then speak for
    // the newer body only. The listeners are attached after the batch is closed, when both
    // components exist.
    Animator* Body(HumanoidControllers::Ptr controller) {
        engine().world.BeginBatch();
        GameObject* root = CreateGameObject("body");
        rig.emplace(HumanoidRig::Build(root->transform));
        animator = root->AddComponent<Animator>(std::move(controller));
        fighter = root->AddComponent<Fighter>();
        engine().world.EndBatch();
        animator->AddEventListener("OnSlapHit", fighter, &Fighter::OnSlapHit);
        animator->AddEventListener("EndTurn", fighter, &Fighter::EndTurn);
        return animator;
    }

    // Optional because the rig is built from a root transform, which does not exist until Body
    // runs.
    std::optional<HumanoidRig> rig;
    Animator* animator = nullptr;
    Fighter* fighter = nullptr;
};

TEST_F(HumanoidControllersTest, AFighterPlaysTheChosenSlapHitsOnceAndReturnsToIdle) {
    Body(HumanoidControllers::Fighter());
    // The order of the cases matters: MegaSlap with variant 5 is followed by MegaSlap with variant
    // 0, so a variant left over from the earlier slap would show as MegaSlap5.
    struct {
        const char* trigger;
        const char* id;
        int variant;
        const char* state;
    } const cases[] = {{"NormalSlap", "IDNormalSlap", 2, "NormalSlap2"},
                       {"MegaSlap", "IDMegaSlap", 5, "MegaSlap5"},
                       {"MegaSlap", "IDMegaSlap", 0, "MegaSlap0"},
                       {"NormalSlap", "IDNormalSlap", 0, "NormalSlap0"}};
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // One fighter serves all the cases, so without this reset the count of exactly one hit
        // would fail from the second case on.
        fighter->hits.clear();
        fighter->endTurns = 0;
        Step(5);
        // As the duel does it: the variant first, then the trigger.
        animator->SetInteger(c.id, c.variant);
        animator->SetTrigger(c.trigger);
        const double start = Time::GameTime();
        Step();
        EXPECT_EQ(animator->CurrentStateName(), c.state);
        RunFor(4); // the fighter's turn
        // Stops the test when there is no hit, because hits[0] is read below.
        ASSERT_EQ(fighter->hits.size(), 1u);
        EXPECT_EQ(fighter->endTurns, 1);
        EXPECT_GT(fighter->hits[0] - start, 0.3) << "the hit comes after the wind-up";
        EXPECT_LT(fighter->hits[0] - start, 1.6);
        EXPECT_EQ(animator->CurrentStateName(), "Idle");
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(HumanoidControllersTest, AFighterReactsToHitsAndCelebratesAWin) {
    Body(HumanoidControllers::Fighter());
    Step(3);
    animator->SetTrigger("GetNormalSlap");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "GetNormalSlap");
    RunFor(0.3);
    // Triggered without waiting for Idle, so one reaction has to be able to follow straight on
    // from the other.
    animator->SetTrigger("GetMegaSlap");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "GetMegaSlap");
    RunFor(2.5);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("Win");
    RunFor(5);
    EXPECT_EQ(animator->CurrentStateName(), "Win") << "the celebration keeps going";
}

TEST_F(HumanoidControllersTest, TheWalkerBlendsByVelocityAndSpinsBetweenRotateAndMove) {
    Body(HumanoidControllers::Walker());
    Transform& thigh = rig->bone(B::UpperLegL);
    // Plays 54 steps and returns how far the left thigh's x angle ranged over them, in degrees. It
    // moves the game on, so each call measures the cycle that follows the velocity set just before
    // it.
    auto thighSwing = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 54; ++i) { // one walk cycle
            Step();
            const float x = glm::eulerAngles(thigh.LocalRotation()).x * Math::kRad2Deg;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return hi - lo;
    };
    animator->SetFloat("velocity", 0);
    EXPECT_LT(thighSwing(), 3) << "standing";
    animator->SetFloat("velocity", 1);
    EXPECT_GT(thighSwing(), 45) << "walking";
    animator->SetFloat("velocity", 0.5f);
    // The bounds are chosen against the walking check: half velocity must move the leg clearly,
    // yet stay under the 45 degrees that a full walk exceeds.
    const float half = thighSwing();
    EXPECT_GT(half, 15);
    EXPECT_LT(half, 45);

    animator->SetTrigger("rotate");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Spin");
    RunFor(0.6);
    EXPECT_EQ(animator->CurrentStateName(), "Spin") << "spins until told to move";
    animator->SetTrigger("move");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Locomotion");
}

TEST_F(HumanoidControllersTest, TheScreenCharacterAndTheSpectatorHaveTheirStates) {
    Body(HumanoidControllers::ScreenCharacter());
    LogCapture log;
    for (const char* idle : {"Idle0", "Idle1", "Idle0"}) {
        // Play names the state directly, with no trigger, and Idle0 comes twice so that the way
        // back from Idle1 is covered too.
        animator->Play(idle);
        Step();
        EXPECT_EQ(animator->CurrentStateName(), idle);
    }
    animator->SetTrigger("Sad");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Sad");
    animator->SetTrigger("Happy");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Happy");

    // This replaces the screen character in the fixture's members. The log capture is still
    // running, so an error logged while building or playing the spectator fails the test as well.
    Animator* spectator = Body(HumanoidControllers::Spectator());
    spectator->speed = 1.2f;
    for (const char* cheer : {"Clapping", "Raylling", "Cheering"}) {
        spectator->Play(cheer);
        RunFor(1);
        EXPECT_EQ(spectator->CurrentStateName(), cheer);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

} // namespace
} // namespace heft::test
