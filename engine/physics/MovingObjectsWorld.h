#pragma once
// Internal to engine/physics: Bullet's discrete dynamics world, whose per-step passes over every
// collision object (bounds of active objects, kinematic velocities, island tags) meet only the
// objects that can move: rigid bodies (dynamic or kinematic) and kinematic objects such as a
// character controller's. A static object sleeps, keeps its bounds until PhysicsSystem moves it
// (updateSingleAabb) and holds the island tag (-1), companion id (-2) and hit fraction (1) that
// every pass would write again, set once when it joins; so a map's thousands of static colliders
// cost nothing per step, where each step touched each of them four times. The passes meet the
// moving objects in the world's own array order, as Bullet's do, so a step gives the same bits.
//
// Alternatives: keeping static colliders out of Bullet (a query structure of their own) would
// lose their contacts with dynamic bodies; Bullet's own flags leave the passes as they are.

#include <btBulletDynamicsCommon.h>
#include <vector>

namespace heft {

class MovingObjectsWorld : public btDiscreteDynamicsWorld {
public:
    MovingObjectsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* configuration);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

    // The objects the passes meet, in world array order.
    const std::vector<btCollisionObject*>& Moving();

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    // Static: not a rigid body and not kinematic (a body's flags may change while it is in).
    static bool IsStatic(const btCollisionObject& object);
    void Forget(btCollisionObject* object);

    std::vector<btCollisionObject*> moving_;
    bool reordered_ = false; // a removal moved an object in the world's array: sort again
};

} // namespace heft
