// Single tweens on transforms and on values: timing, eases, loops, clocks, rotation modes,
// jumps and shakes, callbacks, kills and targets that go away.

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

#include <cmath>
#include <vector>

namespace heft::test {
namespace {

using TweenTest = TweenFixture;

// Turns the forward axis by the rotation and measures its angle in the horizontal plane, which
// avoids the several Euler triples that can describe one rotation. The result lies between -180
// and 180 degrees, so whole turns do not show in a single reading; callers that need them add up
// the differences from frame to frame.
float Yaw(const Transform& t) {
    const Vec3 f = t.LocalRotation() * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z) * Math::kRad2Deg;
}

// Starts a half-second tween from its Update on a chosen frame, as game code does.
struct Starter : Behaviour {
    // Has to be set to a frame that is still to come, because Update compares for equality and a
    // frame already past is not caught up on.
    std::int64_t onFrame = 0;
    // Both times hold -1 until the event they record has happened.
    double startedAt = -1;
    double doneAt = -1;
    void Update() override {
        if (Time::FrameCount() != onFrame) return;
        startedAt = Time::GameTime();
        // The callback writes through this, so the component has to be there when the tween ends.
        // The tween's target is the transform of the same object, and a tween dies with its
        // target.
        Tweens::Scale(transform(), 2.0f, 0.5f).OnComplete([this] { doneAt = Time::GameTime(); });
    }
};

TEST_F(TweenTest, StartsOnTheNextFrameAndEndsOnTimeWithTheDefaultOutQuad) {
    Transform& t = Make("box");
    int completions = 0;
    Tween tween = Tweens::LocalMove(t, Vec3(10, 0, 0), 1.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(t.LocalPosition().x, 0.0f) << "nothing moves in the frame a tween starts";
    // The fixture steps 60 frames a second, so 30 frames are half of this tween. Out-quad is 1 -
    // (1 - t)^2, which at 0.5 gives 0.75, or 7.5 of 10.
    Step(30);
    EXPECT_NEAR(t.LocalPosition().x, 7.5f, 1e-3f) << "out-quad is three quarters of the way at half time";
    // Frame 59 is the last one before the end. The tween must still be active here and finish on
    // the next step, neither a frame early nor a frame late.
    Step(29);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(t.LocalPosition(), Vec3(10, 0, 0)) << "the end value exactly";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // Further frames must not run the completion again.
    Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // Started during a frame, a tween's clock runs from that frame's time.
    auto* starter = CreateGameObject("starter")->AddComponent<Starter>();
    // A few frames ahead, so that the component is already updating when its frame comes.
    starter->onFrame = engine().time.frameCount + 3;
    RunFor(1.0);
    // Both times are read from the game clock, so their difference is the tween's real length.
    // Counting from the frame before or after would miss by 1/60 s, far outside the tolerance.
    EXPECT_NEAR(starter->doneAt - starter->startedAt, 0.5, 1e-6);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensWhileRealTimeOnesRun) {
    Transform& game = Make("game");
    Transform& real = Make("real");
    Tweens::Move(game, Vec3(0, 4, 0), 0.5f).SetEase(Ease::Linear);
    bool realDone = false;
    Tweens::Move(real, Vec3(0, 4, 0), 0.5f).SetEase(Ease::Linear).SetUpdate(Clock::Real).OnComplete([&] {
        realDone = true;
    });
    // Six frames are 0.1 s of 0.5 s, a fifth of the way to 4, so 0.8.
    Step(6);
    const float frozenAt = game.Position().y;
    EXPECT_NEAR(frozenAt, 0.8f, 1e-4f);
    SetTimeScale(0);
    // A full second of real time: enough for the real-time tween to end, and it must not count for
    // the other one.
    Step(60);
    EXPECT_EQ(game.Position().y, frozenAt);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(real.Position().y, 4.0f);
    SetTimeScale(1);
    // With the 0.1 s from before the stop this makes 0.5 s, the whole duration.
    RunFor(0.4);
    EXPECT_FLOAT_EQ(game.Position().y, 4.0f) << "resumes where it stopped";
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
    Transform& t = Make("box");
    Tweens::LocalMove(t, Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(15);
    EXPECT_EQ(t.LocalPosition().x, 0.0f) << "the delay leaves the target alone";
    // The object is moved half way through the delay, to tell a start value read at creation from
    // one read when the delay ends.
    t.SetLocalPosition(Vec3(4, 0, 0));
    // 15 frames finish the delay and 30 more are half the move: 4 + (10 - 4) / 2 = 7. A start
    // value read at creation would give 5.
    Step(15 + 30);
    EXPECT_NEAR(t.LocalPosition().x, 7.0f, 1e-3f) << "half way from where the object stood when it began";
}

TEST_F(TweenTest, YoyoLoopsComeBackToTheStart) {
    Transform& twice = Make("twice", Vec3(1, 0, 0));
    Transform& endless = Make("endless", Vec3(1, 0, 0));
    bool twiceDone = false;
    Tweens::LocalMove(twice, Vec3(3, 0, 0), 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        twiceDone = true;
    });
    Tween forever =
        Tweens::LocalMove(endless, Vec3(3, 0, 0), 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // One pass takes 0.5 s, so both stand at the far end. The first uses the default ease and is
    // checked at the ends of its passes, where the ease makes no difference.
    RunFor(0.5);
    EXPECT_NEAR(twice.LocalPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(endless.LocalPosition().x, 3.0f, 1e-4f);
    RunFor(0.25);
    EXPECT_NEAR(endless.LocalPosition().x, 2.0f, 1e-3f) << "on its way back";
    RunFor(0.25);
    EXPECT_TRUE(twiceDone);
    EXPECT_EQ(twice.LocalPosition().x, 1.0f) << "an even yoyo count ends on the start";
    EXPECT_NEAR(endless.LocalPosition().x, 1.0f, 1e-3f);
    // Out and back is 1 s, so ten seconds later an endless yoyo must stand where it stood, without
    // drift beyond the tolerance.
    RunFor(10.0);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_NEAR(endless.LocalPosition().x, 1.0f, 1e-3f) << "ten more whole periods later";
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartValueReadOnce) {
    Transform& t = Make("box");
    // Without a loop type the loops restart, jumping back to the start instead of turning round.
    Tweens::LocalMove(t, Vec3(2, 0, 0), 1.0f).SetEase(Ease::Linear).SetLoops(3);
    RunFor(1.25);
    // A quarter into the second loop, from 0 to 2, is 0.5. Had the start been read again at the
    // jump, the object would already stand at 2 and not move at all.
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-3f);
    // 3.25 s is past the three loops, so the tween has to be gone and the object left on the end
    // value.
    RunFor(2.0);
    EXPECT_EQ(t.LocalPosition().x, 2.0f);
    EXPECT_FALSE(Tweens::IsTweening(engine(), &t));
}

TEST_F(TweenTest, FullAngleRotationTurnsThroughEveryDegreeAndShortestDoesNot) {
    Transform& spinner = Make("spinner");
    Transform& shortcut = Make("shortcut");
    bool done = false;
    Tweens::LocalRotate(spinner, Vec3(0, -1080, 0), 0.6f, RotateMode::FullAngle).OnComplete([&] {
        done = true;
    });
    Tweens::LocalRotate(shortcut, Vec3(0, -1080, 0), 0.6f);
    float turned = 0;
    float last = Yaw(spinner);
    bool passed360 = false;
    bool passed720 = false;
    float shortcutWorst = 0;
    // The tweens last 36 frames, so 40 take in the end and a few frames at rest.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        const float yaw = Yaw(spinner);
        // The shortest signed difference between two frames is added up, which follows the turn
        // past 180 degrees as long as one frame turns less than that. The fastest frame is the
        // first: out-quad covers about 5.5 percent of 1080 there, roughly 59 degrees.
        turned += Math::DeltaAngle(last, yaw);
        last = yaw;
        // Passing these marks on the way shows that the turns really took place; the final pose
        // looks the same as the first one.
        passed360 = passed360 || turned < -360.0f;
        passed720 = passed720 || turned < -720.0f;
        // The largest deviation over the whole run is kept, since a turn that came back to the
        // start would not show in the last frame.
        shortcutWorst = std::max(shortcutWorst, std::abs(Yaw(shortcut)));
    }
    EXPECT_TRUE(passed360);
    EXPECT_TRUE(passed720);
    EXPECT_NEAR(turned, -1080.0f, 0.01f) << "three whole turns about the vertical axis";
    EXPECT_TRUE(done);
    EXPECT_LT(shortcutWorst, 0.01f) << "three whole turns are no turn at all the short way";
}

TEST_F(TweenTest, ShortestRotationTakesTheShortWayThroughZero) {
    Transform& needle = Make("needle");
    needle.SetLocalEulerAngles(Vec3(0, 0, 84));
    // From 84 to -84 is 168 degrees through zero and 192 the other way round. Half way along the
    // short way the rotation is the identity.
    Tweens::LocalRotate(needle, Vec3(0, 0, -84), 1.0f).SetEase(Ease::Linear);
    RunFor(0.5);
    EXPECT_NEAR(glm::angle(needle.LocalRotation()), 0.0f, 1e-3f) << "half way is upright";
    RunFor(0.5);
    // Euler angles may read back as 276 instead of -84, so the comparison goes through the wrapped
    // difference.
    EXPECT_NEAR(Math::DeltaAngle(needle.LocalEulerAngles().z, -84.0f), 0.0f, 1e-3f);
}

TEST_F(TweenTest, JumpPeaksAtHalfTimeAndLandsOnTheEnd) {
    Transform& weight = Make("weight", Vec3(0, 1, 0));
    Transform& hopper = Make("hopper");
    bool landed = false;
    Tweens::Jump(weight, Vec3(10, 1, 0), 5.0f, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        landed = true;
    });
    // Two hops in one second take 0.5 s each, so the peaks lie at 0.25 and 0.75 s and the object
    // touches the path at 0.5 s.
    Tweens::Jump(hopper, Vec3(0, 0, 8), 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    RunFor(0.25);
    EXPECT_NEAR(hopper.Position().y, 2.0f, 1e-3f) << "the first of two hops peaks at a quarter";
    RunFor(0.25);
    EXPECT_NEAR(weight.Position().x, 5.0f, 1e-3f);
    // The arc is added to the straight path, which stays at y = 1 here: 1 + 5 = 6.
    EXPECT_NEAR(weight.Position().y, 6.0f, 1e-3f) << "5 above the straight path at half time";
    EXPECT_NEAR(hopper.Position().y, 0.0f, 1e-3f) << "between hops it touches down";
    RunFor(0.5);
    EXPECT_TRUE(landed);
    // The landing is compared exactly, so nothing of the arc may remain in the final position.
    EXPECT_EQ(weight.Position(), Vec3(10, 1, 0));
    EXPECT_EQ(hopper.Position(), Vec3(0, 0, 8));
}

TEST_F(TweenTest, WorldMoveWorksUnderAMovedAndScaledParent) {
    Transform& parent = Make("parent", Vec3(100, 0, 0));
    parent.SetLocalScale(Vec3(2.0f));
    GameObject* child = CreateGameObject("child", &parent);
    Tweens::Move(child->transform, Vec3(0, 0, 0), 0.5f);
    RunFor(0.5);
    EXPECT_NEAR(glm::length(child->transform.Position()), 0.0f, 1e-4f);
    // A world position of 0 under a parent at 100 with scale 2 is (0 - 100) / 2 = -50 in local
    // space.
    EXPECT_NEAR(child->transform.LocalPosition().x, -50.0f, 1e-3f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndComesBackToRest) {
    Transform& icon = Make("icon", Vec3(1, 2, 3));
    icon.SetLocalEulerAngles(Vec3(0, 30, 0));
    // The shake has to return to this turned pose and not to the identity, which is why the icon
    // starts rotated.
    const Quat rest = icon.LocalRotation();
    Transform& box = Make("box", Vec3(1, 2, 3));
    Tweens::ShakeRotation(icon, 0.3f, Vec3(0, 0, 90), 10, 90, true);
    Tweens::ShakePosition(box, 0.3f, Vec3(0.5f), 10, 90, true);
    float widest = 0;
    bool moved = false;
    // 18 frames are exactly the 0.3 s of the shakes, so the checks after the loop look at the
    // frame in which they end.
    for (int frame = 0; frame < 18; ++frame) {
        Step();
        // Taking the rest pose out first leaves the turn that the shake added, whatever the pose
        // was.
        const float turned = glm::angle(glm::inverse(rest) * icon.LocalRotation()) * Math::kRad2Deg;
        widest = std::max(widest, turned);
        const Vec3 offset = box.LocalPosition() - Vec3(1, 2, 3);
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 0.5f + 1e-4f);
        // The limits above would also hold for a shake that does nothing, so the test asks for a
        // visible offset in at least one frame.
        moved = moved || glm::length(offset) > 0.05f;
    }
    EXPECT_GT(widest, 10.0f);
    EXPECT_LE(widest, 90.0f + 1e-3f);
    EXPECT_TRUE(moved);
    EXPECT_NEAR(glm::angle(glm::inverse(rest) * icon.LocalRotation()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(box.LocalPosition() - Vec3(1, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(TweenTest, ValuesOfEveryTypeTweenThroughGetterAndSetter) {
    float f = 1;
    Vec2 v2(0.0f);
    Vec3 v3(0.0f);
    Color c(1, 1, 1, 1);
    std::vector<float> seen;
    Tweens::To<float>(
        engine(), [&] { return f; }, [&](float v) { f = v; }, 3.0f, 0.5f, &f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(f); });
    Tweens::To<Vec2>(
        engine(), [&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2(2, 4), 0.5f, &v2);
    Tweens::To(
        engine(), [&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3(1, 2, 3), 0.5f, &v3);
    Tweens::To(
        engine(), [&] { return c; }, [&](Color v) { c = v; }, Color(1, 0, 0, 0), 0.5f, &c);
    RunFor(0.5);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(v2, Vec2(2, 4));
    EXPECT_EQ(v3, Vec3(1, 2, 3));
    EXPECT_EQ(c, Color(1, 0, 0, 0));
    // Half a second is 30 frames, and the frame that completes the tween also counts as an update.
    ASSERT_EQ(seen.size(), 30u) << "OnUpdate once a frame";
    // The fifteenth value is half way from 1 to 3. The callback reads the variable itself, so the
    // setter must have run before it.
    EXPECT_NEAR(seen[14], 2.0f, 1e-3f);
}

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIsAndRunsNoCompletion) {
    Transform& t = Make("arrow");
    int completions = 0;
    Tween tween = Tweens::LocalMove(t, Vec3(430, 0, 0), 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    RunFor(0.3);
    const Vec3 stoppedAt = t.LocalPosition();
    // Killing by target finds the tween without its handle and returns how many tweens it ended.
    EXPECT_EQ(Tweens::Kill(engine(), &t), 1);
    Step(30);
    EXPECT_EQ(t.LocalPosition(), stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::Kill(engine(), &t), 0) << "nothing left to kill";
    float untargeted = 0;
    Tweens::To<float>(
        engine(), [&] { return untargeted; }, [&](float v) { untargeted = v; }, 1.0f, 1.0f);
    // The value tween above was started without a target. A null target must not match it.
    EXPECT_EQ(Tweens::Kill(engine(), nullptr), 0) << "tweens without a target are not one group";
}

TEST_F(TweenTest, KillWithCompletingLandsOnTheEndAndRunsTheCompletionOnce) {
    Transform& started = Make("started");
    Transform& waiting = Make("waiting", Vec3(5, 0, 0));
    int completions = 0;
    Tweens::Scale(started, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween delayed =
        Tweens::LocalMove(waiting, Vec3(9, 0, 0), 1.0f).SetDelay(2.0f).OnComplete([&] { ++completions; });
    RunFor(0.2);
    // The last argument asks for completion: the target jumps to its end value and the callback
    // runs during this call.
    EXPECT_EQ(Tweens::Kill(engine(), &started, true), 1);
    delayed.Complete();
    EXPECT_EQ(started.LocalScale(), Vec3(3.0f));
    EXPECT_EQ(waiting.LocalPosition(), Vec3(9, 0, 0)) << "a tween still in its delay also completes";
    EXPECT_EQ(completions, 2);
    // 90 frames are longer than the first tween would have lasted, so one still running would show
    // up as a third completion.
    Step(90);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(started.LocalScale(), Vec3(3.0f));
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTweensWithoutCompletion) {
    Transform& t = Make("weight");
    GameObject* holder = CreateGameObject("holder");
    float value = 0;
    int completions = 0;
    Tween move = Tweens::Move(t, Vec3(1, 1, 1), 0.5f).OnComplete([&] { ++completions; });
    // A value tween has no object of its own, so the link ties its life to the holder.
    Tween linked = Tweens::To<float>(
                       engine(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                       .SetLink(*holder)
                       .OnComplete([&] { ++completions; });
    Step(5);
    // Destruction is put off to the end of the frame, so both tweens get one more update after
    // this call.
    Destroy(&t.gameObject());
    Destroy(holder);
    const float valueAtDestroy = value;
    Step(); // the objects go at the end of this frame; the sanitizer build checks nothing touches them after
    Step(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_GT(value, valueAtDestroy) << "the last frame before the object went still ran";
    // Six of 30 frames have run, about 0.36 with out-quad. A tween that had gone on through the 60
    // further frames would have reached 1.
    EXPECT_LT(value, 1.0f);
}

TEST_F(TweenTest, StaleHandlesDoNothingEvenWhenTheirSlotIsReused) {
    Transform& a = Make("a");
    Tween old = Tweens::LocalMove(a, Vec3(1, 0, 0), 0.1f);
    RunFor(0.2);
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Tweens::LocalMove(a, Vec3(5, 0, 0), 0.5f);
    // With the same slot index in both handles, the index alone cannot tell them apart, so the
    // calls on the old handle below are a real test.
    EXPECT_EQ(fresh.id().index, old.id().index) << "the pool reuses the slot";
    old.Kill(true);
    // A setting that leaked through would show: the delay would hold the new tween back past the
    // check below, and endless loops would keep it from completing.
    old.SetDelay(9).SetLoops(-1).OnComplete([] { FAIL() << "a stale handle must not take settings"; });
    EXPECT_TRUE(fresh.IsActive());
    RunFor(0.5);
    EXPECT_EQ(a.LocalPosition(), Vec3(5, 0, 0));
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(true); // an empty handle is harmless too
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensWhileTheyRun) {
    Transform& t = Make("button");
    std::vector<Tween> burst;
    // Press feedback: down, then on completion back up. The completion also starts enough
    // tweens to grow the pool while the pass is running.
    Tweens::Scale(t, 0.9f, 0.1f).OnComplete([&] {
        // The tween that is completing and this new one write the same scale. The new one starts
        // from 0.9, the value the first has just reached.
        Tweens::Scale(t, 1.0f, 0.1f);
        for (int i = 0; i < 600; ++i)
            burst.push_back(Tweens::LocalMove(t, Vec3(0.0f), 5.0f).SetTarget(&burst));
    });
    Transform& other = Make("other");
    Tween self;
    // The variable is declared before the assignment because the callback captures it by
    // reference. By the first update, which comes with the next step, it holds the running tween.
    self = Tweens::LocalMove(other, Vec3(3, 0, 0), 1.0f).OnUpdate([&] { self.Kill(); });
    RunFor(0.1);
    EXPECT_FALSE(self.IsActive()) << "a tween may kill itself from its own update";
    EXPECT_EQ(burst.size(), 600u);
    // The burst tweens move the button but carry the vector's address as their target. Killing by
    // that address takes exactly those 600 and leaves the button's scale tween running.
    EXPECT_EQ(Tweens::Kill(engine(), &burst), 600);
    RunFor(0.1);
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-5f);
}

using NoTweenSystemTest = EngineFixture;

TEST_F(NoTweenSystemTest, StartingATweenLogsAndGivesAStaleHandle) {
    const LogCapture log;
    Transform& t = CreateGameObject("box")->transform;
    // The failed start logs the one error; setting the ease on the stale handle it returns must do
    // nothing and add no second one.
    Tween tween = Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(log.ErrorCount(), 1);
    Step(60);
    EXPECT_EQ(t.LocalScale(), Vec3(1.0f));
    // Killing by target also has to cope with the absence of a tween system, and reports nothing
    // killed.
    EXPECT_EQ(Tweens::Kill(engine(), &t), 0);
}

} // namespace
} // namespace heft::test
