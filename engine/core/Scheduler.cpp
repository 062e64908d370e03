/*
 * Keeps delayed calls, coroutines and repeating timers in three lists and runs the due ones from
 * Run. Work added during a pass waits for a later one: delayed calls by their order number,
 * routines by the frame they suspended in, timers by a first tick one interval ahead. Stopping a
 * routine or timer sets a flag and Compact frees the entry after the pass, so a routine can stop
 * itself. Cancelled delayed calls are erased at once.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace heft {

namespace {
constexpr double kEpsilon = 1e-6; // sums of frame steps land a hair short of round times
}

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invokes_.clear();
    timers_.clear();
}

// --- Delayed calls ---

void Scheduler::Invoke(Behaviour* owner, Method method, float delaySeconds) {
    // A negative delay counts as zero. upper_bound puts the new call behind those with the same
    // due time, so ties run in call order.
    const double due = time_.time + std::max(0.0f, delaySeconds);
    auto at = std::upper_bound(invokes_.begin(), invokes_.end(), due,
                               [](double d, const DelayedCall& c) { return d < c.due; });
    invokes_.insert(at, DelayedCall{owner, method, due, nextOrder_++});
}

void Scheduler::CancelInvoke(const Behaviour* owner, Method method) {
    std::erase_if(invokes_, [&](const DelayedCall& c) { return c.owner == owner && c.method == method; });
}

void Scheduler::CancelAllInvokes(const Behaviour* owner) {
    std::erase_if(invokes_, [&](const DelayedCall& c) { return c.owner == owner; });
}

bool Scheduler::IsInvoking(const Behaviour* owner, Method method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const DelayedCall& c) { return c.owner == owner && c.method == method; });
}

void Scheduler::RunInvokes() {
    const std::uint64_t passStart = nextOrder_;
    for (std::size_t i = 0; i < invokes_.size();) {
        if (invokes_[i].due > time_.time + kEpsilon) break;
        // A call made during this pass with delay 0 is already due, but its order is at least
        // passStart. Without this test a method that invokes itself again would keep the loop
        // going without end.
        if (invokes_[i].order >= passStart) {
            ++i;
            continue;
        }
        // Copied and erased before the call, since the method may itself add or cancel calls and
        // shift the vector.
        const DelayedCall call = invokes_[i];
        invokes_.erase(invokes_.begin() + static_cast<std::ptrdiff_t>(i));
        (call.owner->*call.method)();
    }
}

// --- Routines ---

RoutineHandle Scheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const std::uint32_t id = nextId_++;
    routines_.push_back(RoutineEntry{id, owner, h, 0.0, time_.frameCount, false});
    Resume(routines_.size() - 1);
    return RoutineHandle{id};
}

void Scheduler::Resume(std::size_t index) {
    // The handle and the promise reference outlast growth of the vector, because the promise lives
    // in the coroutine frame. wait is cleared so that the value read after the resume was set by
    // this run.
    Routine::Handle h = routines_[index].handle;
    auto& promise = h.promise();
    promise.wait = Routine::promise_type::Wait::None;
    ++resumeDepth_;
    h.resume();
    --resumeDepth_;
    // The vector may have grown while the routine ran: index again.
    RoutineEntry& entry = routines_[index];
    if (h.done()) {
        entry.stopped = true;
        return;
    }
    entry.suspendedFrame = time_.frameCount;
    // Waits count from the current clock: WaitForSeconds(1) at game time 12.5 wakes at 13.5.
    switch (promise.wait) {
    case Routine::promise_type::Wait::GameSeconds:
        entry.wakeAt = time_.time + promise.seconds;
        break;
    case Routine::promise_type::Wait::RealSeconds:
        entry.wakeAt = time_.unscaledTime + promise.seconds;
        break;
    default:
        entry.wakeAt = 0;
        break;
    }
}

bool Scheduler::IsDue(const RoutineEntry& entry) const {
    if (entry.stopped || entry.suspendedFrame >= time_.frameCount) return false;
    auto& promise = entry.handle.promise();
    using Wait = Routine::promise_type::Wait;
    switch (promise.wait) {
    case Wait::GameSeconds:
        return time_.time + kEpsilon >= entry.wakeAt;
    case Wait::RealSeconds:
        return time_.unscaledTime + kEpsilon >= entry.wakeAt;
    case Wait::Until:
        return !promise.until || promise.until();
    case Wait::Frame:
    case Wait::None:
        return true;
    }
    return true;
}

void Scheduler::RunRoutines() {
    // The count is fixed first: routines started during the pass have already run to their first
    // wait and are left for a later frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (IsDue(routines_[i])) Resume(i);
}

void Scheduler::Stop(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.id) r.stopped = true;
}

void Scheduler::StopAll(const Behaviour* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.stopped = true;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineEntry& r) { return r.id == handle.id && !r.stopped; });
}

std::size_t Scheduler::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.stopped; }));
}

// --- Timers ---

TimerHandle Scheduler::Every(Behaviour* owner, float intervalSeconds, std::function<void()> tick,
                             Clock clock) {
    const std::uint32_t id = nextId_++;
    const float interval = std::max(intervalSeconds, 1e-4f);
    timers_.push_back(TimerEntry{id, owner, interval, time_.Now(clock == Clock::Real) + interval, clock,
                                 false, std::move(tick)});
    return TimerHandle{id};
}

void Scheduler::StopTimer(TimerHandle handle) {
    for (auto& t : timers_)
        if (t.id == handle.id) t.stopped = true;
}

void Scheduler::StopTimers(const Behaviour* owner) {
    for (auto& t : timers_)
        if (t.owner == owner) t.stopped = true;
}

std::size_t Scheduler::TimerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const TimerEntry& t) { return !t.stopped; }));
}

void Scheduler::RunTimers() {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives a tick that adds timers, since push_back on a deque does not move
        // its elements.
        TimerEntry& t = timers_[i];
        const double now = time_.Now(t.clock == Clock::Real);
        if (t.stopped || now + kEpsilon < t.next) continue;
        t.next += t.interval;
        // With interval 0.5, next 10.0 and now 12.0, next becomes 10.5, still in the past, so it
        // moves to 12.5 and the timer ticks once instead of five times.
        if (t.next + kEpsilon < now) t.next = now + t.interval; // after a stall, skip the backlog
        t.tick();
    }
}

// --- The pass ---

void Scheduler::Run() {
    running_ = true;
    RunInvokes();
    RunTimers();
    RunRoutines();
    running_ = false;
    Compact();
}

void Scheduler::Forget(const Behaviour* owner) {
    CancelAllInvokes(owner);
    StopAll(owner);
    StopTimers(owner);
}

void Scheduler::Compact() {
    // Entries must stay put while a pass walks them by index or a routine is executing.
    if (running_ || resumeDepth_ > 0) return;
    // A finished routine needs destroying too, as final_suspend leaves its frame allocated.
    // erase_if applies the predicate once per entry, so no frame is destroyed twice.
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.stopped) return false;
        r.handle.destroy();
        return true;
    });
    std::erase_if(timers_, [](const TimerEntry& t) { return t.stopped; });
}

} // namespace heft
