/*
 * Forwards the static calls to the system that PhysicsSystem::Current() gives, looked up afresh
 * each time through Running. Without a system a query finds nothing, a setter changes nothing, and
 * gravity() gives the value of a default PhysicsSettings.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace heft {

namespace {
PhysicsSystem* Running(const char* what) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) {
        // One flag serves all callers, so only the first failing call is logged, under its own
        // name.
        static bool told = false;
        if (!told) Log::Error("Physics::{}: the engine has no PhysicsSystem", what);
        told = true;
    }
    return system;
}
} // namespace

std::span<Collider* const> Physics::OverlapSphere(const Vec3& centre, float radius, LayerMask mask) {
    PhysicsSystem* s = Running("OverlapSphere");
    return s ? s->OverlapSphere(centre, radius, mask) : std::span<Collider* const>();
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask) {
    PhysicsSystem* s = Running("Raycast");
    return s && s->Raycast(origin, direction, maxDistance, mask, nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
    PhysicsSystem* s = Running("Raycast");
    return s && s->Raycast(origin, direction, maxDistance, mask, &hit);
}

void Physics::SyncTransforms() {
    if (PhysicsSystem* s = Running("SyncTransforms")) s->SyncTransforms();
}

Vec3 Physics::gravity() {
    PhysicsSystem* s = Running("gravity");
    return s ? s->gravity() : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsSystem* s = Running("SetGravity")) s->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsSystem* s = Running("IgnoreLayerCollision")) s->SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* s = Running("GetIgnoreLayerCollision");
    // Without a system no pair counts as ignored, as in a fresh matrix. With one, a layer outside
    // 0..31 reads as ignored, because Collides is false for it.
    return s && !s->layerCollisions().Collides(layerA, layerB);
}

} // namespace heft
