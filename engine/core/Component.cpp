/*
 * Routes component calls through the owning object to its world and the engine's scheduler,
 * passing the behaviour along when it starts routines or timers so that StopAllRoutines can name
 * whose to end.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace heft {

Engine& Component::engine() const {
    return owner_->world().engine();
}

Transform& Component::transform() const {
    return owner_->transform;
}

const std::string& Component::name() const {
    return owner_->name;
}

void Behaviour::SetEnabled(bool value) {
    if (owner_) {
        owner_->world().SetEnabled(*this, value);
    } else {
        // With no owner there is no world to notify, so only the flag changes.
        enabled_ = value;
    }
}

Scheduler& Behaviour::Sched() const {
    return engine().scheduler;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Checked before Sched(), which reaches the scheduler through the owner; a refused start
    // returns a default handle.
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Error("a routine cannot start on the inactive object '{}'", owner_ ? owner_->name : "?");
        return {};
    }
    return Sched().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Sched().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    Sched().StopAll(this);
}

TimerHandle Behaviour::Every(float intervalSeconds, std::function<void()> tick, Clock clock) {
    return Sched().Every(this, intervalSeconds, std::move(tick), clock);
}

void Behaviour::StopTimer(TimerHandle handle) {
    Sched().StopTimer(handle);
}

} // namespace heft
