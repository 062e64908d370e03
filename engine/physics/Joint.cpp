/*
 * Registers the joint with the PhysicsSystem while it is enabled. The system sets and clears
 * system_, so OnDisable and Rebuild do nothing for a joint that is not registered.
 */
#include "engine/physics/Joint.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace heft {

// system_, constraint_ and the measured frames are left at their defaults, so a copy builds its
// own.
Joint::Joint(const Joint& other)
    : Behaviour(other), connectedBody(other.connectedBody), kind(other.kind), anchor(other.anchor),
      axis(other.axis), swingLimit(other.swingLimit), twistLimit(other.twistLimit),
      lowerLimit(other.lowerLimit), upperLimit(other.upperLimit) {}

void Joint::OnEnable() {
    if (PhysicsSystem* system = engine().GetSystem<PhysicsSystem>())
        system->Add(*this);
    else
        Log::Error("joint on '{}': the engine has no PhysicsSystem", name());
}

void Joint::OnDisable() {
    if (system_) system_->Remove(*this);
}

void Joint::Rebuild() {
    // Kept in a local because Remove clears system_. Dropping the frames makes Add measure them
    // again from the present poses.
    PhysicsSystem* system = system_;
    if (!system) return;
    system->Remove(*this);
    hasFrames_ = false;
    system->Add(*this);
}

void Joint::OnCloned(const CloneMap& map) {
    connectedBody = map.Remap(connectedBody);
}

} // namespace heft
