#pragma once
// An engine with a physics world, and builders for the few shapes the physics tests need.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace heft::test {

class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() : physics(engine().AddSystem<PhysicsSystem>()) {}

    // Objects are built inside a batch so position and layer are set before they join physics.
    template <typename Shape, typename... Args>
    Shape* Make(const std::string& name, const Vec3& position, int layer, Args&&... args) {
        engine().world.BeginBatch();
        GameObject* o = CreateGameObject(name);
        o->transform.SetPosition(position);
        o->layer = layer;
        Shape* shape = o->AddComponent<Shape>(std::forward<Args>(args)...);
        engine().world.EndBatch();
        return shape;
    }
    BoxCollider* Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
        return Make<BoxCollider>(name, position, layer, size);
    }
    SphereCollider* Ball(const std::string& name, const Vec3& position, float radius, int layer = 0) {
        return Make<SphereCollider>(name, position, layer, radius);
    }
    // A large floor whose top is at y = 0.
    BoxCollider* Floor(int layer = 0) { return Box("Floor", Vec3(0, -0.5f, 0), Vec3(200, 1, 200), layer); }
    // A dynamic ball of 1 kg.
    Rigidbody* DynamicBall(const std::string& name, const Vec3& position, float radius = 0.5f,
                           int layer = 0) {
        engine().world.BeginBatch();
        SphereCollider* ball = Ball(name, position, radius, layer);
        Rigidbody* body = ball->gameObject().AddComponent<Rigidbody>();
        engine().world.EndBatch();
        return body;
    }

    PhysicsSystem& physics;
};

} // namespace heft::test
