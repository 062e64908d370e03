#pragma once
// Delayed calls, routines and repeating timers, each owned by a behaviour (or by nobody).
// Run() once per frame, after the behaviours' Update: due delayed calls in the order they
// fall due, then due timers, then due routines.
//
// Cost: each Run walks the three lists once; entries are plain structs in vectors that keep
// their capacity, so steady play allocates nothing here.

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace heft {

class Behaviour;

struct TimerHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

class Scheduler {
public:
    using Method = void (Behaviour::*)();

    explicit Scheduler(const FrameTime& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Behaviour* owner, Method method, float delaySeconds);
    void CancelInvoke(const Behaviour* owner, Method method);
    void CancelAllInvokes(const Behaviour* owner);
    bool IsInvoking(const Behaviour* owner, Method method) const;

    // Runs the routine up to its first wait before returning.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;

    TimerHandle Every(Behaviour* owner, float intervalSeconds, std::function<void()> tick, Clock clock);
    void StopTimer(TimerHandle handle);
    void StopTimers(const Behaviour* owner);

    void Run();
    // Drops everything the behaviour owns (it is being destroyed).
    void Forget(const Behaviour* owner);
    void Clear();

    std::size_t RoutineCount() const;
    std::size_t InvokeCount() const { return invokes_.size(); }
    std::size_t TimerCount() const;

private:
    struct DelayedCall {
        Behaviour* owner;
        Method method;
        double due;
        std::uint64_t order; // calls made during a pass wait for the next one
    };
    struct RoutineEntry {
        std::uint32_t id;
        const Behaviour* owner;
        Routine::Handle handle;
        double wakeAt;
        std::int64_t suspendedFrame; // a wait never ends in the frame it began
        bool stopped;
    };
    struct TimerEntry {
        std::uint32_t id;
        const Behaviour* owner;
        float interval;
        double next;
        Clock clock;
        bool stopped;
        std::function<void()> tick;
    };

    // Resumes routines_[index] and records what it waits for next.
    void Resume(std::size_t index);
    bool IsDue(const RoutineEntry& entry) const;
    void RunInvokes();
    void RunTimers();
    void RunRoutines();
    void Compact();

    const FrameTime& time_;
    std::vector<DelayedCall> invokes_; // sorted by due time, ties in call order
    std::vector<RoutineEntry> routines_;
    std::deque<TimerEntry> timers_; // a deque: a tick may add timers while it runs
    std::uint32_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    int resumeDepth_ = 0; // routines resumed inside routines (one starts another)
    bool running_ = false;
};

} // namespace heft
