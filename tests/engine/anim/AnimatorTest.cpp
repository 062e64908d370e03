// The animator: events once per pass, triggers, integer and float conditions, the 1-D blend,
// Play, exit times and cross-fades, speed, time scale and the enabled switch.

#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

#include <cmath>

namespace heft::test {
namespace {

// A clip that turns the first bone about z from `from` to `to` degrees over its length.
ClipPtr Turn(const char* name, float seconds, float from, float to, bool loop = true) {
    // `t` is the share of the clip played, not seconds: a turn from 0 to 90 gives 45 at t = 0.5,
    // whatever the clip's length.
    return std::make_shared<AnimationClip>(name, seconds, loop, [from, to](float t, Pose& pose) {
        pose.rotations[0] = glm::angleAxis((from + (to - from) * t) * Math::kDeg2Rad, Vec3(0, 0, 1));
        pose.rootOffset = Vec3(0, t, 0);
    });
}

// Two separate counts, so that a test can tell two events of one clip apart.
struct EventCounter : Behaviour {
    int hits = 0;
    int ends = 0;
    void OnHit() { ++hits; }
    void OnEnd() { ++ends; }
};

class AnimatorTest : public EngineFixture {
protected:
    // The controller knows one bone, "Arm", which is index 0 in the poses that Turn writes. Each
    // test adds its states and transitions to it before it calls Build.
    AnimatorTest() {
        engine().AddSystem<AnimatorSystem>();
        controller = std::make_shared<AnimatorController>(std::vector<std::string>{"Arm"});
    }

    // Builds the body (a root with an "Arm" bone) and its animator once the controller is ready.
    Animator* Build() {
        engine().world.BeginBatch();
        GameObject* root = CreateGameObject("body");
        arm = &CreateGameObject("Arm", &root->transform)->transform;
        arm->SetLocalPosition(Vec3(0, 1, 0));
        animator = root->AddComponent<Animator>(controller);
        counter = root->AddComponent<EventCounter>();
        engine().world.EndBatch();
        animator->AddEventListener("OnHit", counter, &EventCounter::OnHit);
        animator->AddEventListener("OnEnd", counter, &EventCounter::OnEnd);
        return animator;
    }
    // A turn by an angle about z has z = sin and w = cos of half that angle, so the arc tangent is
    // doubled: 90 degrees gives z = w = 0.707, 45 degrees, then 90. It reads the angle rightly
    // only for turns about z.
    float ArmDegrees() const {
        return 2 * std::atan2(arm->LocalRotation().z, arm->LocalRotation().w) * Math::kRad2Deg;
    }
    // Equal steps: 30 frames of 1/60 s make half a second of game time at time scale 1.
    void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i)
            engine().Frame(seconds);
    }

    std::shared_ptr<AnimatorController> controller;
    // These point at objects that Build creates in the world; they are null before it.
    Transform* arm = nullptr;
    Animator* animator = nullptr;
    EventCounter* counter = nullptr;
};

// One row of the event test. The passes played are frameSeconds * frames * speed, as in 210 / 60 *
// 2 = 7.
struct PassCase {
    const char* what;
    double frameSeconds;
    int frames;
    float speed;
    int expectedHits; // a 1 s looping clip with its event at 0.3
};

// An event must fire once for each time the clip passes it, however the frames fall. At speed 6,
// frames of 0.1 s end at 0.6, 1.2, 1.8, 2.4 and 3.0 passes: the event at 0.3, 1.3 and 2.3 is
// crossed three times, and two of the frames cross none.
TEST_F(AnimatorTest, AnEventFiresOncePerPassThroughItsTime) {
    auto clip = std::make_shared<AnimationClip>(*Turn("loop", 1.0f, 0, 90));
    clip->AddEvent(0.3f, "OnHit");
    controller->AddState(0, "Loop", clip);
    Build();
    const PassCase cases[] = {
        {"small frames over 3.5 passes", 1.0 / 60, 210, 1, 4}, // 0.3, 1.3, 2.3, 3.3
        {"frames of 0.1 s land on and past it", 0.1, 35, 1, 4},
        {"double speed: 7 passes", 1.0 / 60, 210, 2, 7},
        {"frames longer than the clip jump over several passes", 0.1, 5, 6, 3}, // 0.6 passes a frame
        {"speed 0 holds", 1.0 / 60, 60, 0, 0},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Play puts the clip back to its beginning and the count is cleared, so a row does not
        // depend on where the one before it stopped.
        animator->Play("Loop");
        animator->speed = c.speed;
        counter->hits = 0;
        Frames(c.frames, c.frameSeconds);
        EXPECT_EQ(counter->hits, c.expectedHits);
    }
}

TEST_F(AnimatorTest, EventsAtTheStartAndEndOfAOneShotClipFireOnceEach) {
    auto clip = std::make_shared<AnimationClip>(*Turn("once", 0.5f, 0, 90, false));
    // Event times are shares of the clip, so 1.0 is its end, at 0.5 s. The two seconds played
    // below are four times its length: an event that repeated while the last pose is held would be
    // counted twice.
    clip->AddEvent(0.0f, "OnHit").AddEvent(1.0f, "OnEnd");
    controller->AddState(0, "Once", clip);
    Build();
    Frames(120, 1.0 / 60);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_NEAR(ArmDegrees(), 90, 1e-3) << "a one-shot clip holds its last pose";
}

TEST_F(AnimatorTest, ATriggerMovesTheStateMachineAndIsUsedUp) {
    const int go = controller->AddParameter("go", ParameterType::Trigger);
    const int idle = controller->AddState(0, "Idle", Turn("idle", 1, 0, 0));
    const int swing = controller->AddState(0, "Swing", Turn("swing", 1, 0, 90, false));
    // Without a fade the pose is the new state's alone from the start, so the angle read below is
    // not a mixture.
    controller->AddTransition(0, idle, swing).When(go).Fade(0);
    controller->AddTransition(0, swing, idle).AfterExitTime(1.0f).Fade(0);
    Build();
    Frames(30, 1.0 / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("go");
    Frames(1, 1.0 / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Swing");
    // With the frame that took the trigger, the swing is 30 or 31 frames in, 45 to 46.5 degrees,
    // inside the tolerance of 2.
    Frames(30, 1.0 / 60);
    EXPECT_NEAR(ArmDegrees(), 45, 2) << "halfway through the swing";
    // This makes at least 70 frames since the trigger, past the 60 that the swing lasts, so the
    // exit time has been reached.
    Frames(40, 1.0 / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "back after its exit time, the trigger used up";
    // One more second in Idle: a trigger that was still set would start the swing again.
    Frames(60, 1.0 / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // A trigger set where no transition uses it waits until one does.
    animator->SetTrigger("go");
    animator->Play("Swing");
    // The swing ends near frame 60, which leaves about ten frames for Idle to take the trigger.
    Frames(70, 1.0 / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Swing")
        << "went back to Idle and at once took the waiting trigger";
}

TEST_F(AnimatorTest, IntegerConditionsPickTheVariantAndFloatConditionsCompare) {
    const int swing = controller->AddParameter("Swing", ParameterType::Trigger);
    const int id = controller->AddParameter("ID", ParameterType::Int);
    const int power = controller->AddParameter("power", ParameterType::Float);
    const int idle = controller->AddState(0, "Idle", Turn("idle", 1, 0, 0));
    for (int v = 0; v < 3; ++v) {
        const int s = controller->AddState(0, "Swing" + std::to_string(v), Turn("s", 1, 0, 0, false));
        // Both conditions must hold, so one trigger serves all three variants and the ID chooses:
        // 2 matches only "Swing2".
        controller->AddTransition(0, kAnyState, s)
            .When(swing)
            .When(id, ConditionMode::Equals, static_cast<float>(v));
        controller->AddTransition(0, s, idle).AfterExitTime(1.0f);
    }
    const int strong = controller->AddState(0, "Strong", Turn("strong", 1, 0, 0));
    controller->AddTransition(0, idle, strong).When(power, ConditionMode::Greater, 0.5f);
    Build();
    animator->SetInteger("ID", 2);
    animator->SetTrigger("Swing");
    Frames(1, 1.0 / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Swing2");
    EXPECT_EQ(animator->GetInteger("ID"), 2);
    // The transition to "Strong" leaves from Idle only, so the float condition can be tested only
    // from there.
    animator->Play("Idle");
    // 0.5 has an exact float value, so this is a true tie with the threshold and not a rounding
    // matter.
    animator->SetFloat("power", 0.5f);
    Frames(2, 1.0 / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "0.5 is not greater than 0.5";
    animator->SetFloat("power", 0.6f);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Strong");
}

TEST_F(AnimatorTest, ABlendStateMixesItsClipsByTheParameter) {
    // Both clips hold a constant angle, so the result depends on the parameter and not on the
    // time: 10 + 40 * pace, which is 20 at 0.25. Past the outer clips the nearest one holds, so
    // 1.5 gives 50 and -1 gives 10.
    const int pace = controller->AddParameter("pace", ParameterType::Float);
    controller->AddBlendState(0, "Gait", pace,
                              {{Turn("idle", 1, 10, 10), 0.0f}, {Turn("walk", 1, 50, 50), 1.0f}});
    Build();
    struct {
        float pace;
        float degrees;
    } const cases[] = {{0, 10}, {0.25f, 20}, {0.5f, 30}, {1, 50}, {1.5f, 50}, {-1, 10}};
    for (const auto& c : cases) {
        animator->SetFloat("pace", c.pace);
        Frames(1, 1.0 / 60);
        EXPECT_NEAR(ArmDegrees(), c.degrees, 0.01f) << "pace " << c.pace;
    }
}

TEST_F(AnimatorTest, PlayRestartsAStateFromItsBeginningOnTheFirstLayerThatHasIt) {
    auto clip = std::make_shared<AnimationClip>(*Turn("swing", 1, 0, 90, false));
    clip->AddEvent(0.1f, "OnHit");
    controller->AddState(0, "Idle", Turn("idle", 1, 0, 0));
    // Both layers have an "Idle" but only this one has "Swing", so Play has to look past the base
    // layer to find it.
    const int upper = controller->AddLayer("Upper", 1.0f);
    controller->AddState(upper, "Idle", Turn("upperIdle", 1, 0, 0));
    controller->AddState(upper, "Swing", clip);
    Build();
    animator->Play("Swing");
    // 45 frames are 0.75 s, about 67 degrees of the swing, and have passed the event at 0.1 once.
    Frames(45, 1.0 / 60);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_EQ(animator->CurrentStateName(upper), "Swing");
    EXPECT_GT(ArmDegrees(), 60) << "the upper layer overrides the base";
    EXPECT_EQ(counter->hits, 1);
    animator->Play("Swing");
    // Read before the next frame: Play itself resets the time.
    EXPECT_EQ(animator->NormalizedTime(upper), 0.0);
    // One frame turns the arm by 1.5 degrees, so an angle under 5 can only come from a fresh
    // start.
    Frames(1, 1.0 / 60);
    EXPECT_LT(ArmDegrees(), 5) << "started over";
    // Eleven frames since the restart are about 0.18 s, past the event at 0.1.
    Frames(10, 1.0 / 60);
    EXPECT_EQ(counter->hits, 2) << "its event fires again";
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromThePoseItLeft) {
    const int go = controller->AddParameter("go", ParameterType::Trigger);
    const int a = controller->AddState(0, "A", Turn("a", 1, 0, 0));
    const int b = controller->AddState(0, "B", Turn("b", 1, 80, 80));
    controller->AddTransition(0, a, b).When(go).Fade(0.5f);
    Build();
    Frames(5, 1.0 / 60);
    animator->SetTrigger("go");
    // Half of the 0.5 s fade, so half of the 80 degrees. One frame of the fade is worth about 2.7
    // degrees, which the tolerance of 3 allows for.
    Frames(15, 1.0 / 60); // a quarter second into the fade
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(ArmDegrees(), 40, 3);
    // 35 frames in all are about 0.58 s, longer than the fade.
    Frames(20, 1.0 / 60);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(ArmDegrees(), 80, 1e-3);
}

TEST_F(AnimatorTest, ADisabledAnimatorOrTimeScaleZeroLeavesThePoseAlone) {
    controller->AddState(0, "Swing", Turn("swing", 1, 0, 90));
    Build();
    Frames(30, 1.0 / 60);
    const float held = ArmDegrees();
    animator->SetEnabled(false);
    // A turn about x, which the clip never makes, so any write by the animator would show in the
    // exact comparison below.
    arm->SetLocalRotation(glm::angleAxis(1.0f, Vec3(1, 0, 0))); // the ragdoll's turn now
    const Quat ragdoll = arm->LocalRotation();
    Frames(30, 1.0 / 60);
    EXPECT_EQ(arm->LocalRotation(), ragdoll);
    animator->SetEnabled(true);
    Frames(1, 1.0 / 60);
    // One frame of this clip is 90 / 60 = 1.5 degrees; the half second spent disabled must not
    // count.
    EXPECT_NEAR(ArmDegrees(), held + 1.5f, 0.1f) << "picks up where it stopped";
    Time::SetTimeScale(0);
    const float frozen = ArmDegrees();
    Frames(30, 1.0 / 60);
    EXPECT_NEAR(ArmDegrees(), frozen, 1e-4);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedOnceAndChangeNothing) {
    controller->AddState(0, "Idle", Turn("idle", 1, 0, 0));
    Build();
    LogCapture log;
    animator->SetTrigger("nope");
    animator->SetTrigger("nope");
    animator->Play("Nowhere");
    // Three calls but two errors: the repeated trigger name is reported once, the unknown state
    // once.
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("no trigger parameter 'nope'"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ListenersOnADestroyedObjectAreDropped) {
    auto clip = std::make_shared<AnimationClip>(*Turn("loop", 0.5f, 0, 90));
    clip->AddEvent(0.5f, "OnHit");
    controller->AddState(0, "Loop", clip);
    Build();
    GameObject* other = CreateGameObject("listener");
    auto* outside = other->AddComponent<EventCounter>();
    animator->AddEventListener("OnHit", outside, &EventCounter::OnHit);
    // 20 frames are 0.33 s: past the first event at 0.25 s and short of the next at 0.75 s, so the
    // outside listener has heard exactly one when its object is destroyed.
    Frames(20, 1.0 / 60);
    EXPECT_EQ(outside->hits, 1);
    Destroy(other);
    Frames(60, 1.0 / 60);        // would reach freed memory if kept
    EXPECT_EQ(counter->hits, 3); // at 0.25, 0.75 and 1.25 s
}

} // namespace
} // namespace heft::test
