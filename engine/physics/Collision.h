#pragma once
// The contact reports physics hands to behaviours: Behaviour::OnCollisionEnter when two colliders
// start touching (at least one of them on a dynamic rigid body), and
// Behaviour::OnControllerColliderHit each time a character controller's Move touches a collider.
// Both are sent to the enabled behaviours of the object concerned; the pointers stay valid for
// the rest of the frame (objects are freed at its end).

#include "engine/core/Math.h"

namespace heft {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    GameObject* gameObject = nullptr; // the other object
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the other's rigid body, or nullptr
    int layer = 0;                    // the other object's layer when the contact began
    Vec3 point{0.0f};                 // world position of the deepest contact point
    Vec3 normal{0.0f};                // unit, pointing from the other collider towards this one
    Vec3 relativeVelocity{0.0f};      // this body's velocity minus the other's going into the step, units/s
};

struct ControllerColliderHit {
    CharacterController* controller = nullptr; // the controller that moved
    GameObject* gameObject = nullptr;          // the object it touched
    Collider* collider = nullptr;              // the collider it touched
    int layer = 0;                             // the touched object's layer
    Vec3 point{0.0f};                          // world position of the touch
    Vec3 normal{0.0f};                         // unit surface normal of the touched collider there
    Vec3 moveDirection{0.0f};                  // unit direction of the motion that touched
    float moveLength = 0;                      // world units that motion still had to go
};

} // namespace heft
