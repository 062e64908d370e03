/*
 * Keeps a second list, moving_, beside Bullet's own object array and runs the per-step passes over
 * that list alone. Adding an object appends it, removing one marks the order stale, and Moving()
 * sorts by world array index when a pass next asks for the list. The island manager built in the
 * constructor holds a reference to the world and reads the same list, so bounds, kinematic
 * velocities and island tags all see one set of objects in one order.
 */
#include "engine/physics/MovingObjectsWorld.h"

#include "engine/core/Assert.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <algorithm>
#include <new>

namespace heft {

namespace {

// Bullet's island manager, its two passes over every object made over the moving ones: the
// same tags, in the same order, for the objects the union-find holds (the dynamic ones).
class MovingIslands : public btSimulationIslandManager {
public:
    explicit MovingIslands(MovingObjectsWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
        // Counts dynamic objects only, so the tags run without gaps: dynamic, kinematic, dynamic
        // gives tags 0 and 1, and the union-find is made for 2 elements.
        int index = 0;
        for (btCollisionObject* object : world_.Moving()) {
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(btScalar(1.));
        }
        initUnionFind(index);
        findUnions(dispatcher, colWorld);
    }

    // Must count exactly as updateActivationState does, because index is the only link between an
    // object and its union-find element.
    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* object : world_.Moving()) {
            if (!object->isStaticOrKinematicObject()) {
                object->setIslandTag(getUnionFind().find(index));
                // Bullet's island building later reads m_sz as an index into the world's array, so
                // a position in moving_ would pick the wrong object.
                getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
                object->setCompanionId(-1);
                ++index;
            } else {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
            }
        }
    }

private:
    MovingObjectsWorld& world_;
};

} // namespace

MovingObjectsWorld::MovingObjectsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The world owns its island manager and frees it through its (virtual) destructor.
    m_islandManager->~btSimulationIslandManager();
    // Same allocator and placement new as the base class uses, so its destructor can free the
    // replacement in the same way.
    btAlignedFree(m_islandManager);
    void* memory = btAlignedAlloc(sizeof(MovingIslands), 16);
    m_islandManager = new (memory) MovingIslands(*this);
    moving_.reserve(256);
}

bool MovingObjectsWorld::IsStatic(const btCollisionObject& object) {
    return !btRigidBody::upcast(&object) && object.isStaticObject() && !object.isKinematicObject();
}

// Bullet's addRigidBody ends here too, so bodies reach moving_ without an override of their own.
void MovingObjectsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (IsStatic(*object)) {
        // What the island passes of a step leave on a static object, for good.
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(btScalar(1.));
        HEFT_ASSERT(object->getActivationState() == ISLAND_SLEEPING, "a static object sleeps");
        return;
    }
    moving_.push_back(object); // the last in the world's array, and so in moving_
}

void MovingObjectsWorld::Forget(btCollisionObject* object) {
    // Set even when the object is static and not in moving_: the object that fills its gap may be
    // a moving one, whose index then changes.
    reordered_ = true; // the world's array swaps its last object into the gap
    if (const auto it = std::find(moving_.begin(), moving_.end(), object); it != moving_.end())
        moving_.erase(it);
}

void MovingObjectsWorld::removeCollisionObject(btCollisionObject* object) {
    // Bodies take the other path, which also drops them from Bullet's list of non-static bodies.
    if (btRigidBody* body = btRigidBody::upcast(object)) return removeRigidBody(body);
    Forget(object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void MovingObjectsWorld::removeRigidBody(btRigidBody* body) {
    Forget(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

// The reference is to the member itself, so nothing may be added or removed while a caller walks
// it.
const std::vector<btCollisionObject*>& MovingObjectsWorld::Moving() {
    if (reordered_) {
        std::sort(moving_.begin(), moving_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        reordered_ = false;
    }
    return moving_;
}

void MovingObjectsWorld::updateAabbs() {
    HEFT_ASSERT(!m_forceUpdateAllAabbs, "static objects' bounds are updated when they move");
    for (btCollisionObject* object : Moving())
        if (object->isActive()) updateSingleAabb(object);
}

void MovingObjectsWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* object : Moving()) {
        btRigidBody* body = btRigidBody::upcast(object);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

} // namespace heft
