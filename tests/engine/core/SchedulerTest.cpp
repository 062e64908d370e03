// Delayed calls, routines and repeating timers: when they run, how time scale affects them,
// and that they end with their owner.

#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace heft::test {
namespace {

// Schedules routines, delayed calls and repeating timers on a behaviour, advances the engine with
// Step and RunFor, and reads from the behaviour's log what ran and in which order. Waiter owns the
// scheduled work, so disabling it, deactivating its object or destroying it shows which kinds of
// work each of these ends. Chain covers routines that start or stop routines from inside. The
// scheduler's counts reveal entries that are still held even though they no longer fire.
struct Waiter : Behaviour {
    std::vector<std::string> log;
    bool flag = false;

    void Ping() { log.push_back("ping"); }
    void Pong() { log.push_back("pong"); }

    // Logs after each wait, so the last entry tells which wait the routine is in.
    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("frame");
        co_await WaitForSeconds{1.0f};
        log.push_back("second");
        // The condition is read through this on later frames, so the routine must not outlive its
        // Waiter.
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag");
    }
    Routine RealSecond() {
        co_await WaitForSecondsRealtime{1.0f};
        log.push_back("real");
    }
    Routine GameSecond() {
        co_await WaitForSeconds{1.0f};
        log.push_back("game");
    }
};

class SchedulerTest : public EngineFixture {
protected:
    Waiter* MakeWaiter() { return CreateGameObject("w")->AddComponent<Waiter>(); }
};

using Log_ = std::vector<std::string>;

TEST_F(SchedulerTest, RoutineRunsToItsFirstWaitAtOnceThenResumesAsEachWaitEnds) {
    Waiter* w = MakeWaiter();
    w->StartRoutine(w->Steps());
    EXPECT_EQ(w->log, (Log_{"begin"}));
    Step();
    EXPECT_EQ(w->log, (Log_{"begin", "frame"}));
    // 0.9 s falls short of the one second wait, and the further 0.2 s brings it to 1.1 s.
    RunFor(0.9);
    EXPECT_EQ(w->log.size(), 2u);
    RunFor(0.2);
    EXPECT_EQ(w->log.back(), "second");
    Step(5);
    EXPECT_EQ(w->log.back(), "second") << "waits until the flag";
    w->flag = true;
    Step();
    EXPECT_EQ(w->log.back(), "flag");
    EXPECT_EQ(engine().scheduler.RoutineCount(), 0u) << "a finished routine is gone";
}

// Pong is requested first but is due last, at 0.5 s. At 0.25 s only the Ping due at 0.2 s has run,
// so cancelling by method removes the one due at 0.3 s.
TEST_F(SchedulerTest, DelayedCallsRunOnceInDueOrderAndCancelByMethod) {
    Waiter* w = MakeWaiter();
    w->Invoke(&Waiter::Pong, 0.5f);
    w->Invoke(&Waiter::Ping, 0.2f);
    w->Invoke(&Waiter::Ping, 0.3f);
    EXPECT_TRUE(w->IsInvoking(&Waiter::Ping));
    RunFor(0.25);
    EXPECT_EQ(w->log, (Log_{"ping"}));
    w->CancelInvoke(&Waiter::Ping);
    RunFor(1.0);
    EXPECT_EQ(w->log, (Log_{"ping", "pong"}));
    EXPECT_FALSE(w->IsInvoking(&Waiter::Pong));
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    Waiter* w = MakeWaiter();
    int gameTicks = 0, realTicks = 0;
    w->Every(0.1f, [&] { ++gameTicks; });
    w->Every(
        0.1f, [&] { ++realTicks; }, Clock::Real);
    w->StartRoutine(w->GameSecond());
    w->StartRoutine(w->RealSecond());
    w->Invoke(&Waiter::Ping, 0.5f);
    Time::SetTimeScale(0);
    RunFor(2.0);
    EXPECT_EQ(gameTicks, 0);
    // 2.0 s at 0.1 s intervals is 20 ticks, with one allowed for rounding.
    EXPECT_GE(realTicks, 19);
    EXPECT_EQ(w->log, (Log_{"real"}));
    Time::SetTimeScale(1);
    // Game time resumes where it stopped: the call due at 0.5 s and the wait ending at 1.0 s both
    // fit into 1.05 s, along with about ten ticks.
    RunFor(1.05);
    EXPECT_EQ(w->log, (Log_{"real", "ping", "game"}));
    EXPECT_NEAR(gameTicks, 10, 1);
}

TEST_F(SchedulerTest, DeactivationStopsRoutinesAndTimersButNotDelayedCalls) {
    Waiter* w = MakeWaiter();
    int ticks = 0;
    w->Every(0.1f, [&] { ++ticks; });
    w->StartRoutine(w->GameSecond());
    w->Invoke(&Waiter::Ping, 0.5f);
    // The routine is ended, not paused, so "game" is missing after 1.5 s, while the delayed call
    // still fires.
    w->gameObject().SetActive(false);
    RunFor(1.5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(w->log, (Log_{"ping"}));
    EXPECT_EQ(engine().scheduler.RoutineCount(), 0u);
    EXPECT_FALSE(w->StartRoutine(w->GameSecond())) << "an inactive object cannot start a routine";
}

TEST_F(SchedulerTest, DisablingTheBehaviourEndsItsTimersOnly) {
    Waiter* w = MakeWaiter();
    int ticks = 0;
    w->Every(0.1f, [&] { ++ticks; });
    w->StartRoutine(w->GameSecond());
    // Unlike deactivating the object, this leaves the routine running, so "game" is logged.
    w->SetEnabled(false);
    RunFor(1.2);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(w->log, (Log_{"game"}));
}

TEST_F(SchedulerTest, DestroyingTheOwnerEndsEverythingItScheduled) {
    Waiter* w = MakeWaiter();
    w->StartRoutine(w->Steps());
    w->Invoke(&Waiter::Ping, 0.1f);
    Destroy(&w->gameObject());
    Step();
    EXPECT_EQ(engine().scheduler.RoutineCount(), 0u);
    EXPECT_EQ(engine().scheduler.InvokeCount(), 0u);
    RunFor(2.0); // nothing may touch the freed behaviour
}

struct Chain : Behaviour {
    int steps = 0;
    RoutineHandle current;
    Routine Step() {
        co_await WaitForSeconds{1.0f};
        ++steps;
        // Each step starts the next as a new routine, as the game's countdown does.
        current = StartRoutine(Next());
    }
    Routine Next() { return Step(); } // (clang takes a coroutine that names itself for endless recursion)
    Routine StopSelf() {
        co_await NextFrame{};
        StopRoutine(current); // its own handle by now: it runs on to its next wait, then ends
        ++steps;
        co_await NextFrame{};
        ++steps; // never reached
    }
};

TEST_F(SchedulerTest, ARoutineMayStartItsSuccessorAndStopItself) {
    auto* c = CreateGameObject("c")->AddComponent<Chain>();
    c->current = c->StartRoutine(c->Step());
    // Steps complete at about 1, 2 and 3 s, each after starting its successor, so one routine is
    // left: the fourth, still waiting.
    RunFor(3.02);
    EXPECT_EQ(c->steps, 3);
    EXPECT_EQ(engine().scheduler.RoutineCount(), 1u);
    c->StopRoutine(c->current);
    RunFor(2.0);
    EXPECT_EQ(c->steps, 3);
    c->current = c->StartRoutine(c->StopSelf());
    Step(3);
    // The count goes from 3 to 4: the increment after StopRoutine still runs, the one after the
    // next wait does not.
    EXPECT_EQ(c->steps, 4);
    EXPECT_EQ(engine().scheduler.RoutineCount(), 0u);
}

} // namespace
} // namespace heft::test
