/*
 * Joins and leaves the physics world with the component's enabled state. system_ is the switch
 * throughout: null means outside, so edits just change members, while inside they trigger Rebuild.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace heft {

namespace {
std::uint32_t gNextSerial = 1;
} // namespace

Collider::Collider() : serial_(gNextSerial++) {}

Collider::Collider(const Vec3& center) : center_(center), serial_(gNextSerial++) {}

// A copy takes a fresh serial and leaves system_, body_ and the Bullet pointers at their null
// defaults, so it starts outside physics.
Collider::Collider(const Collider& other)
    : Behaviour(other), friction(other.friction), bounciness(other.bounciness),
      ignoreGroup(other.ignoreGroup), center_(other.center_), serial_(gNextSerial++) {}

Collider::~Collider() {
    // Covers a collider destroyed while still in the world.
    if (system_) system_->Remove(*this);
}

void Collider::OnEnable() {
    PhysicsSystem* system = engine().GetSystem<PhysicsSystem>();
    if (!system) {
        // Static, so one message serves all colliders.
        static bool told = false;
        if (!told)
            Log::Error("collider on '{}': the engine has no PhysicsSystem, so colliders stay out of physics",
                       name());
        told = true;
        return;
    }
    system->Add(*this);
}

void Collider::OnDisable() {
    if (system_) system_->Remove(*this);
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    if (system_) system_->Rebuild(*this);
}

void Collider::ShapeChanged() {
    if (system_) system_->Rebuild(*this);
}

int Collider::layer() const {
    return gameObject().layer;
}

} // namespace heft
