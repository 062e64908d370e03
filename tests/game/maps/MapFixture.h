#pragma once
// An engine with the game's physics layers and the presentation systems, content with ten
// weight kinds, and a small map made in code that has one of every kind of piece.

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/content/GameContent.h"
#include "game/core/Layers.h"
#include "game/maps/MapBuilder.h"
#include "tests/support/EngineFixture.h"

namespace heft::test {

// 20 x 30 m of park: a row of every weight kind, a bonus kettlebell, a dumbbell on a ledge,
// two falling weights (one over the floor, one over the ledge), walls of strength 1 and 3, a
// crate, a tree and a ledge with its ramp on the -z side.
inline MapData FixtureMap() {
    MapData map;
    map.file = "maps/fixture.json";
    map.name = "Fixture";
    map.width = 20;
    map.depth = 30;
    map.theme = MapTheme::Park;
    map.spawnX = 0;
    map.spawnZ = -12;
    for (int kind = 0; kind < 10; ++kind) // two rows, 3.5 m apart
        map.weights.push_back({kind, -7.0f + 3.5f * static_cast<float>(kind % 5), kind < 5 ? -8.0f : -4.0f});
    map.weights.push_back({.kind = 2, .x = -8, .z = 2, .bonus = true});
    map.weights.push_back({.kind = 1, .x = 6, .z = 11, .y = 1.5f});              // on the ledge
    map.weights.push_back({.kind = 3, .x = -5, .z = 10, .y = 6, .falls = true}); // onto the floor
    map.weights.push_back({.kind = 0, .x = 7, .z = 9, .y = 6, .falls = true});   // onto the ledge
    map.walls.push_back({.level = 1, .x = 0, .z = 5});
    map.walls.push_back({.level = 3, .x = -6, .z = 6, .rotY = 90});
    map.obstacles.push_back({ObstacleLook::Crate, 5, 0, 2, 1.5f, 2, 0});
    map.obstacles.push_back({ObstacleLook::Tree, -8, 12, 1.4f, 5, 1.4f, 0});
    map.ledges.push_back({.x = 6, .z = 10, .w = 4, .d = 4, .h = 1.5f, .ramp = RampSide::MinusZ});
    return map;
}

// Content with ten weight kinds (the experience does not matter here).
inline GameContent TenKinds() {
    GameContent content;
    for (int kind = 0; kind < 10; ++kind)
        content.DataWeight.push_back({static_cast<float>(kind + 1), "", ""});
    return content;
}

class MapFixture : public EngineFixture {
protected:
    MapFixture() {
        SystemSetup systems = SystemSetup::Presentation(false);
        systems.physics = true;
        InstallSystems(engine(), std::move(systems));
    }

    Scene& owner() { return engine().scenes.Persistent(); }
    PhysicsSystem& physics() { return *engine().GetSystem<PhysicsSystem>(); }

    // The map built into a template and copied into the world at the origin, as the hole game
    // manager does; colliders are placed before the next query.
    GameObject* Place(const MapData& map, const GameContent& content = TenKinds()) {
        GameObject* copy = Instantiate(*BuildMapTemplate(map, content.DataWeight, owner()));
        copy->transform.SetPosition(Vec3(0.0f));
        return copy;
    }
};

} // namespace heft::test
