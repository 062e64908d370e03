// The world whose per-step passes skip static objects steps to the same bits as Bullet's own,
// through objects joining and leaving (which reorders the world's array) and bodies switching
// between kinematic and dynamic.

#include "engine/physics/MovingObjectsWorld.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace heft::test {
namespace {

// One Bullet world and what lives in it, built and changed the same way for either world type.
template <typename World>
class Scene {
public:
    Scene() : world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        // With this off, Bullet refreshes the bounding boxes of active objects only, so the
        // sleeping static blocks keep the box they got when added.
        world_.setForceUpdateAllAabbs(false);
        Static(btVector3(0, -0.5f, 0), btVector3(20, 0.5f, 20)); // the floor
        for (int i = 0; i < 30; ++i) // small static blocks the balls land on and roll off
            Static(btVector3(float(i % 6) - 2.5f, 0.2f, float(i / 6) - 2.5f), btVector3(0.2f, 0.2f, 0.2f));
        // These are bodies_[0] to bodies_[11], starting 0.4 apart in height from 2.0 to 6.4, so
        // they land at different times. The paddle follows as bodies_[12].
        for (int i = 0; i < 12; ++i)
            Body(btVector3(float(i % 4) * 0.9f - 1.3f, 2.0f + float(i) * 0.4f, float(i / 4) * 0.8f - 0.8f),
                 1.0f);
        kinematic_ = Body(btVector3(-3, 0.5f, 0), 0.0f);
    }
    ~Scene() {
        // The world must be emptied here, because owned_ is destroyed before world_ and would
        // leave it pointing at freed objects. Removal moves the last object into the freed slot,
        // so counting down keeps each index valid.
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }

    void Step(int step) {
        // A kinematic paddle sweeping through the balls.
        btTransform pose = kinematic_->getWorldTransform();
        // x runs from -3 to 2.95 over 120 steps, then jumps back to -3 at step 120 for a second
        // sweep.
        pose.setOrigin(btVector3(-3.0f + 0.05f * float(step % 120), 0.5f, 0));
        kinematic_->setWorldTransform(pose);
        if (step == 40) { // static blocks leave: the world's array is reordered
            // Picks indices 3, 7, 11, 15 and 19. Index 0 is the floor, which stays.
            for (int k = 0; k < 5; ++k)
                Remove(statics_[static_cast<std::size_t>(3 + 4 * k)]);
        }
        if (step == 60) Static(btVector3(1, 0.3f, 1), btVector3(0.3f, 0.3f, 0.3f)); // a late one
        if (step == 80) Remove(bodies_[2]);
        if (step == 100) SwitchToKinematic(bodies_[5]);
        // Zero substeps makes Bullet take one step of exactly the time given, with no remainder
        // carried between calls.
        world_.stepSimulation(1.0f / 120.0f, 0, 1.0f / 120.0f);
    }

    // Every body's pose and velocity, as bytes.
    std::vector<unsigned char> State() const {
        std::vector<unsigned char> bytes;
        for (const btRigidBody* b : bodies_) {
            // A removed body stays in bodies_, so it is skipped here: 13 bodies are recorded until
            // step 80 and 12 from then on.
            if (!b->isInWorld()) continue;
            const btTransform& t = b->getWorldTransform();
            const btVector3 v = b->getLinearVelocity();
            const auto* p = reinterpret_cast<const unsigned char*>(&t);
            bytes.insert(bytes.end(), p, p + sizeof(t));
            const auto* q = reinterpret_cast<const unsigned char*>(&v);
            bytes.insert(bytes.end(), q, q + sizeof(v));
        }
        return bytes;
    }

private:
    // Shape and pose are set before the object is added, since adding computes its bounding box
    // from them.
    void Static(const btVector3& at, const btVector3& half) {
        shapes_.push_back(std::make_unique<btBoxShape>(half));
        auto* o = Own(std::make_unique<btCollisionObject>());
        o->setCollisionShape(shapes_.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(o, 1, -1);
        statics_.push_back(o);
    }
    // A mass of 0 makes a kinematic body that never falls asleep, so poses set from outside keep
    // taking effect. There is no motion state; the start pose comes from the construction info.
    btRigidBody* Body(const btVector3& at, float mass) {
        shapes_.push_back(std::make_unique<btSphereShape>(0.3f));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes_.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes_.back().get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        auto* body = Own(std::make_unique<btRigidBody>(info));
        if (mass == 0) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world_.addRigidBody(body, 1, -1);
        bodies_.push_back(body);
        return body;
    }
    // Takes the object out of the world only. owned_ still keeps it alive, so pointers in statics_
    // and bodies_ stay valid.
    void Remove(btCollisionObject* o) { world_.removeCollisionObject(o); }
    template <typename T>
    T* Own(std::unique_ptr<T> object) {
        T* raw = object.get();
        owned_.push_back(std::move(object));
        return raw;
    }
    // The body is taken out before its mass and flags change and then added again, because Bullet
    // sorts bodies into its lists by those flags on adding. It also ends up last in the world's
    // array.
    void SwitchToKinematic(btRigidBody* body) {
        world_.removeRigidBody(body);
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(body, 1, -1);
    }

    // Declaration order matters: world_ is built from the four members above it and must be
    // destroyed before them.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    World world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> owned_; // in the world or taken out of it
    std::vector<btCollisionObject*> statics_;
    std::vector<btRigidBody*> bodies_;
    btRigidBody* kinematic_ = nullptr;
};

TEST(MovingObjectsWorldTest, StepsToTheSameBitsAsBulletsOwnWorld) {
    Scene<btDiscreteDynamicsWorld> bullet;
    Scene<MovingObjectsWorld> ours;
    for (int step = 0; step < 240; ++step) {
        bullet.Step(step);
        ours.Step(step);
        // Comparing after every step stops at the first one that differs. The sizes are checked
        // first so that memcmp stays within both buffers, and a byte comparison tells even 0.0
        // from -0.0.
        const std::vector<unsigned char> expected = bullet.State();
        const std::vector<unsigned char> got = ours.State();
        ASSERT_EQ(got.size(), expected.size());
        ASSERT_EQ(std::memcmp(got.data(), expected.data(), got.size()), 0) << "step " << step;
    }
}

} // namespace
} // namespace heft::test
