/*
 * Looks up the piece's body once, then steepens its fall through the velocity; without a body it
 * does nothing.
 */
#include "game/maps/accelerationFruit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

void accelerationFruit::Start() {
    rigi = gameObject().GetComponent<heft::Rigidbody>();
}

void accelerationFruit::Update() {
    if (!rigi || rigi->isKinematic()) return;
    heft::Vec3 v = rigi->velocity();
    // Scaled by frame time: a 0.02 s frame takes 50 * 0.02 = 1 unit/s off y.
    v.y -= kExtraPull * heft::Time::DeltaTime();
    rigi->SetVelocity(v);
}
