// Sequences: items on a time line with intervals and callbacks, their loops, clocks and kills.

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

#include <string>
#include <vector>

namespace heft::test {
namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, ItemsRunInOrderWithIntervalsAndReadTheirStartWhenReached) {
    Transform& t = Make("panel");
    Transform& badge = Make("badge");
    std::vector<std::string> log;
    auto note = [&](const char* what) { log.push_back(what); };
    TweenSequence seq =
        Tweens::Sequence(engine())
            .Append(Tweens::LocalMove(t, Vec3(1, 0, 0), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
                note("a");
            }))
            .AppendInterval(0.25f)
            .Append(Tweens::LocalMove(t, Vec3(1, 2, 0), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
                note("b");
            }))
            .Join(Tweens::Scale(badge, 2.0f, 0.25f).OnComplete([&] { note("c"); }))
            .AppendCallback([&] { note("callback"); })
            .OnComplete([&] { note("sequence"); });
    // The length is 0.5 + 0.25 + 0.5. The joined scale starts with the second move at 0.75 and
    // ends inside it at 1.0, so it adds nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    RunFor(0.25);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-3f);
    RunFor(0.35); // 0.6: in the interval
    EXPECT_EQ(t.LocalPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(badge.LocalScale(), Vec3(1.0f)) << "joined items wait for their place";
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // Moving the panel during the interval tells the possible start values apart: half way from x
    // = 5 to 1 is 3, while a start remembered from the end of the first move would give 1.
    t.SetLocalPosition(Vec3(5, 0, 0));
    RunFor(0.4); // 1.0: the second move half way
    EXPECT_NEAR(t.LocalPosition().x, 3.0f, 1e-3f) << "it starts from where the panel stood when reached";
    EXPECT_NEAR(t.LocalPosition().y, 1.0f, 1e-3f);
    // The badge's 0.25 s ran from 0.75 to 1.0, so its completion, "c", comes before "b" although
    // it was added later.
    EXPECT_EQ(badge.LocalScale(), Vec3(2.0f));
    RunFor(0.25);
    EXPECT_EQ(t.LocalPosition(), Vec3(1, 2, 0));
    // The second move, the callback and the sequence end at the same moment, 1.25 s. They must
    // still report in this order: item, callback, then the sequence itself.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b", "callback", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
    // Neither the sequence nor its items may stay behind in the manager once it has finished.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// One pass takes 2 s: slide from 0 to 1, wait from 1 to 2, callback at 2. The way back plays it
// mirrored, so it waits from 2 to 3, slides home from 3 to 4, and the next forward pass begins at
// 4.
TEST_F(SequenceTest, EndlessYoyoWithAnIntervalSlidesWaitsAndComesBack) {
    Transform& t = Make("slide");
    int passes = 0;
    Tweens::Sequence(engine())
        .Append(Tweens::LocalMove(t, Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear))
        .AppendInterval(1.0f)
        .AppendCallback([&] { ++passes; })
        .SetLoops(-1, LoopType::Yoyo);
    RunFor(1.0);
    EXPECT_NEAR(t.LocalPosition().x, 10.0f, 1e-3f);
    RunFor(1.5); // 2.5: back through the interval
    EXPECT_NEAR(t.LocalPosition().x, 10.0f, 1e-3f);
    // The callback sits exactly where the direction turns, at 2 s. It counts for the forward pass
    // and must not count again as the way back leaves that point.
    EXPECT_EQ(passes, 1);
    // 1.5 s into the way back is 0.5 s on the time line, half way through the slide.
    RunFor(1.0); // 3.5
    EXPECT_NEAR(t.LocalPosition().x, 5.0f, 1e-3f);
    RunFor(0.5); // 4.0: home
    EXPECT_NEAR(t.LocalPosition().x, 0.0f, 1e-3f);
    RunFor(2.0); // 6.0: out and waited again
    EXPECT_NEAR(t.LocalPosition().x, 10.0f, 1e-3f);
    EXPECT_EQ(passes, 2) << "callbacks run on each forward pass";
}

TEST_F(SequenceTest, GoingBackEarlierItemsHaveTheLastWord) {
    Transform& t = Make("slider");
    Tweens::Sequence(engine())
        .Append(Tweens::LocalMove(t, Vec3(1, 0, 0), 0.45f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(t, Vec3(2, 0, 0), 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // Coarse frames: forwards to the end (0.95 s), then back to 0.4 s on the time line, which
    // crosses from the second item into the first in one frame.
    for (int frame = 0; frame < 15; ++frame)
        engine().Frame(0.1);
    // The fourteenth frame stands at 0.5 s on the time line, inside the second item, and the
    // fifteenth at 0.4 s, inside the first. In that last frame the second item goes back to its
    // start, x = 1, and the first writes 0.4 / 0.45 = 0.889. Applied in the other order, the panel
    // would be left at 1.
    EXPECT_NEAR(t.LocalPosition().x, 0.4f / 0.45f, 1e-3f);
}

TEST_F(SequenceTest, RestartLoopsReplayItemsAndTheirCompletions) {
    Transform& t = Make("icon");
    int itemDone = 0;
    int calls = 0;
    int ends = 0;
    int sequenceDone = 0;
    Tweens::Sequence(engine())
        .Append(Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++itemDone; }))
        .Append(Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { ++calls; })
        .AppendCallback([&] { ++ends; })
        .SetLoops(2)
        .OnComplete([&] { ++sequenceDone; });
    // The time line is 1 s long, and at 0.5 s the first item has just ended.
    RunFor(0.5);
    EXPECT_NEAR(t.LocalScale().x, 1.2f, 1e-4f);
    RunFor(0.75); // 1.25: second loop, first item half way again
    // The second loop is 0.25 s in, half way from 1.0 to 1.2 again, so the item replays from its
    // original start value.
    EXPECT_NEAR(t.LocalScale().x, 1.1f, 1e-3f);
    // The callback placed at 0.25 s has run at 0.25 and at 1.25, the second time in this very
    // frame.
    EXPECT_EQ(calls, 2);
    // This runs to 2.25 s, past the end of both loops at 2 s, so a completion or callback that
    // fired once too often would show in the counts.
    RunFor(1.0);
    EXPECT_EQ(itemDone, 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ends, 2) << "the frame that wraps a loop still passes the end of the time line";
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(SequenceTest, RealTimeSequencesRunWhileGameTimeIsStopped) {
    Transform& t = Make("popup");
    SetTimeScale(0);
    // The clock is set on the sequence alone. The scale inside sets none of its own, and has to
    // follow the sequence even with the time scale at 0.
    Tweens::Sequence(engine())
        .AppendInterval(0.25f)
        .Append(Tweens::Scale(t, 0.0f, 0.25f))
        .SetUpdate(Clock::Real);
    RunFor(0.5);
    EXPECT_EQ(t.LocalScale(), Vec3(0.0f));
}

TEST_F(SequenceTest, KillingASequenceEndsItsItemsAndCompletingRunsWhatIsLeft) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    std::vector<std::string> log;
    // The handle is kept so that the test can ask about the item after the sequence has taken it
    // over.
    Tween first = Tweens::LocalMove(a, Vec3(1, 0, 0), 0.5f).OnComplete([&] { log.push_back("a"); });
    TweenSequence seq =
        Tweens::Sequence(engine())
            .Append(first)
            .Append(Tweens::LocalMove(b, Vec3(2, 0, 0), 0.5f).OnComplete([&] { log.push_back("b"); }))
            .OnComplete([&] { log.push_back("sequence"); });
    // At 0.6 s the first item has completed and the second is 0.1 s in. Completing now has to
    // finish the second and the sequence without reporting "a" a second time.
    RunFor(0.6);
    seq.Complete();
    EXPECT_EQ(b.LocalPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "sequence"}));
    EXPECT_FALSE(first.IsActive()) << "items end with their sequence";

    Transform& c = Make("c");
    TweenSequence other = Tweens::Sequence(engine()).Append(Tweens::LocalMove(c, Vec3(4, 0, 0), 1.0f));
    RunFor(0.5);
    const Vec3 stopped = c.LocalPosition();
    // Killed without completing, the sequence leaves its item's target where it was; the later
    // comparison is exact.
    other.Kill();
    RunFor(1.0);
    EXPECT_EQ(c.LocalPosition(), stopped);
}

TEST_F(SequenceTest, AnItemWhoseObjectGoesIsDroppedAndTheRestPlaysOn) {
    Transform& doomed = Make("doomed");
    Transform& keeper = Make("keeper");
    bool done = false;
    Tweens::Sequence(engine())
        .Append(Tweens::LocalMove(keeper, Vec3(1, 0, 0), 0.5f))
        .Join(Tweens::LocalMove(doomed, Vec3(1, 0, 0), 1.0f))
        .Append(Tweens::LocalMove(keeper, Vec3(2, 0, 0), 0.5f))
        .OnComplete([&] { done = true; });
    RunFor(0.25);
    Destroy(&doomed.gameObject());
    // 1.75 s in total is more than the time line needs even if the last move waits for the full
    // second of the dropped one: 1.0 + 0.5 = 1.5 s.
    RunFor(1.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(keeper.LocalPosition(), Vec3(2, 0, 0));
}

TEST_F(SequenceTest, KillByTargetReachesItemsInsideSequences) {
    Transform& arrow = Make("arrow");
    Transform& other = Make("other");
    Tweens::Sequence(engine())
        .Append(Tweens::LocalMove(arrow, Vec3(5, 0, 0), 1.0f))
        .Join(Tweens::LocalMove(other, Vec3(5, 0, 0), 1.0f).SetEase(Ease::Linear));
    RunFor(0.5);
    const Vec3 stopped = arrow.LocalPosition();
    // The count covers the one item that moves the arrow, not the sequence holding it nor the item
    // beside it.
    EXPECT_EQ(Tweens::Kill(engine(), &arrow), 1);
    RunFor(0.5);
    EXPECT_EQ(arrow.LocalPosition(), stopped);
    EXPECT_EQ(other.LocalPosition(), Vec3(5, 0, 0)) << "the rest of the sequence plays on";
}

TEST_F(SequenceTest, SequencesNestAndTweensThatRanCannotBePlaced) {
    Transform& t = Make("box");
    TweenSequence inner = Tweens::Sequence(engine())
                              .Append(Tweens::LocalMove(t, Vec3(1, 0, 0), 0.25f).SetEase(Ease::Linear))
                              .AppendInterval(0.25f);
    TweenSequence outer = Tweens::Sequence(engine()).Append(inner).Append(
        Tweens::LocalMove(t, Vec3(1, 1, 0), 0.5f).SetEase(Ease::Linear));
    // The inner sequence is placed with its full 0.5 s, trailing interval included, so the outer
    // move starts at 0.5 and is half way at 0.75.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    RunFor(0.75);
    EXPECT_NEAR(t.LocalPosition().y, 0.5f, 1e-3f);

    // The capture starts after the nesting part, so the error counts below belong to the two
    // refused items.
    const LogCapture log;
    Tween ran = Tweens::Scale(t, 2.0f, 1.0f);
    // One frame is enough to make the tween count as having run, after which it cannot be placed
    // in a sequence.
    Step();
    TweenSequence late = Tweens::Sequence(engine()).Append(ran);
    EXPECT_EQ(log.ErrorCount(), 1);
    // The refused item leaves no gap behind: the sequence stays empty, with length 0.
    EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
    EXPECT_TRUE(ran.IsActive()) << "it keeps running on its own";
    outer.Append(Tweens::Scale(t, 3.0f, 1.0f)); // a sequence that has run takes nothing more
    EXPECT_EQ(log.ErrorCount(), 2);
    // The outer sequence had less than 0.25 s to go. It still lands on its end, so the refused
    // append did not disturb it.
    RunFor(0.5);
    EXPECT_EQ(t.LocalPosition(), Vec3(1, 1, 0));
}

} // namespace
} // namespace heft::test
