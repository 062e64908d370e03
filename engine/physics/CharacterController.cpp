/*
 * Moves a character capsule: Move brings physics up to date, lets a ControllerMover find the
 * reachable centre, shifts the transform by the difference, syncs again and only then reports
 * touches. The flags it stores feed the next Move, since the mover reads isGrounded() to decide on
 * stepping.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BehaviourReports.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerMover.h"
#include "engine/physics/PhysicsSystem.h"

#include <cmath>

namespace heft {

CharacterController::CharacterController() : Collider(Vec3(0, 1, 0)) {}

CharacterController::CharacterController(float radius, float height, const Vec3& center)
    : Collider(center), radius_(std::abs(radius)), height_(std::abs(height)) {}

void CharacterController::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = std::abs(height);
    ShapeChanged();
}

ShapeSize CharacterController::SizeFor(const Vec3& lossyScale) const {
    return CapsuleCollider::Size(radius_, height_, 1, lossyScale);
}

std::uint32_t CharacterController::Move(const Vec3& motion) {
    PhysicsSystem* system = physicsSystem();
    if (!system) {
        Log::Error("CharacterController.Move on '{}': the controller is not in a physics world", name());
        return flags_;
    }
    system->Sync(*this); // teleports and growth since the last Move
    ControllerMover mover(*this, system->bullet(), system->layerCollisions().MaskFor(layer()));
    Vec3 centre;
    // The mover still sees the previous Move's flags_ here, as the assignment happens after it
    // returns.
    flags_ = mover.Move(motion, centre);
    // A difference of shape centres, so it applies to the object's position whatever the
    // collider's centre offset; it includes any push out of overlaps.
    lastMotion_ = centre - worldShape().position;
    Transform& t = transform();
    t.SetPosition(t.Position() + lastMotion_);
    system->Sync(*this);
    // Reports come after the second Sync, so handlers see the object at its new place.
    for (const ControllerMover::Touch& touch : mover.touches()) {
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = touch.collider;
        hit.gameObject = &touch.collider->gameObject();
        hit.layer = touch.collider->layer();
        hit.point = touch.point;
        hit.normal = touch.normal;
        hit.moveDirection = touch.direction;
        hit.moveLength = touch.remaining;
        SendToBehaviours(gameObject(), &Behaviour::OnControllerColliderHit, hit);
    }
    return flags_;
}

} // namespace heft
