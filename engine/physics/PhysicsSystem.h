#pragma once
// The physics world as an engine system: owns the Bullet world, keeps it in step with the
// colliders, rigid bodies and joints that join it, runs the simulation on the fixed step of game
// time (so time scale 0 freezes it), writes dynamic bodies back to their transforms, reports
// collision enters to behaviours, and answers queries. Components reach it through their engine
// (engine().GetSystem<PhysicsSystem>()); creating one is cheap.
//
// Per fixed step: the colliders whose transform (or an ancestor's) or layer changed since the
// last one, which their transforms and objects report as they change, are pushed to Bullet in
// collider order (the order a walk over all of them would take, which Bullet's broadphase trees
// and pair order follow), then `substeps` simulation steps run, dynamic bodies are written back
// (parents before children), and new contacts are sent. A collider that did not move costs
// nothing. Working lists keep their capacity, so steady play allocates nothing here.

#include "engine/core/System.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <memory>
#include <span>
#include <vector>

class btRigidBody;

namespace heft {

class BulletWorld;
class CharacterController;
class Collider;
class ContactTracker;
class Joint;
class Rigidbody;
class SceneQuery;

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    int substeps = 2;          // simulation steps per fixed step of the engine
    int solverIterations = 10; // constraint solver passes per simulation step
    LayerCollisionMatrix layerCollisions;
};

class PhysicsSystem : public System, private TransformWatcher {
public:
    PhysicsSystem();
    explicit PhysicsSystem(const PhysicsSettings& settings);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void FixedUpdate(float fixedDeltaTime) override;
    void OnHierarchyChanged(GameObject& object) override; // a layer may have changed
    void Dump(nlohmann::json& root) const override;

    // --- Queries. Both go through the broadphase (cost grows with the colliders near the query,
    // not with the size of the map), test the primitives exactly, skip switched-off colliders,
    // and allocate nothing once warmed up. Results come in collider creation order, so a run is
    // the same every time.
    //
    //   for (Collider* c : physics->OverlapSphere(conePosition, viewRadius, targetMask)) ...
    //   if (physics->Raycast(origin, direction, distance, obstacleMask)) ...

    // Every enabled collider on a layer of `mask` that shares a point with the ball. The span
    // lives in a buffer that the next OverlapSphere call reuses: copy it to keep it.
    std::span<Collider* const> OverlapSphere(const Vec3& centre, float radius, LayerMask mask = kAllLayers);
    // The closest enabled collider on `mask` that the ray enters within `maxDistance` (cut to
    // kMaxRayDistance), filling `hit` when given; colliders that contain the origin are not hit.
    // `direction` need not be unit length.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxRayDistance,
                 LayerMask mask = kAllLayers, RaycastHit* hit = nullptr);
    // Pushes every transform change to physics now instead of at the next fixed step.
    void SyncTransforms();

    // --- Settings ---
    const Vec3& gravity() const { return settings_.gravity; }
    void SetGravity(const Vec3& gravity);
    // The layer collision matrix (every pair collides by default).
    const LayerCollisionMatrix& layerCollisions() const { return settings_.layerCollisions; }
    // Existing colliders on the two layers pick the change up at once.
    void SetLayerCollision(int layerA, int layerB, bool collide);

    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t DynamicBodyCount() const { return dynamic_.size(); }

    // --- Used by the physics components ---
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Makes the collider's Bullet object again (new shape, rigid body joined or left).
    void Rebuild(Collider& collider);
    // Pushes the collider's transform (and scale and layer) to Bullet if it changed.
    void Sync(Collider& collider);
    void BodySettingsChanged(Rigidbody& body);
    void MotionChanged(Rigidbody& body); // kinematic or frozen switched
    void Add(Joint& joint);
    void Remove(Joint& joint);
    // A Rigidbody is going away: joints stop pointing at it.
    void Forget(const Rigidbody& body);
    BulletWorld& bullet() { return *bullet_; }

private:
    void CreateObject(Collider& collider);
    void DestroyObject(Collider& collider);
    btRigidBody* CreateBody(Collider& collider, Rigidbody& body, const Vec3& centre, const Quat& rotation);
    static void HoldStill(btRigidBody& body, const Rigidbody& rb); // a kinematic or frozen body
    void SyncCollider(Collider& collider, bool stepping);
    void SyncPending();
    // Syncs the colliders that changed since the last call.
    void SyncMoved(bool stepping);
    void OnTransformChanged(Transform& transform) override;
    // Lists the object's colliders in this world for the next SyncMoved.
    void QueueMoved(const GameObject& object);
    void StepOnce(float seconds, float fraction);
    void WriteBack();
    void SendContacts();
    void AddDynamic(Rigidbody& body);
    void RemoveDynamic(Rigidbody& body);
    void CreateJoint(Joint& joint);
    void DestroyJoint(Joint& joint);
    void RefreshJointsOf(const Rigidbody& body, bool create);

    struct KinematicMove; // a kinematic body's path over this fixed step

    PhysicsSettings settings_;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<SceneQuery> query_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> pending_; // joined since the last sync: placed before the next query
    std::vector<Collider*> moved_;   // changed since the last sync, each once (Collider::queued_)
    std::vector<Rigidbody*> dynamic_;
    bool dynamicOrderDirty_ = false; // dynamic_ must be re-sorted parents first
    std::vector<Joint*> joints_;
    std::vector<KinematicMove> kinematicMoves_;
};

} // namespace heft
