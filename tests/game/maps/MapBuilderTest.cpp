// A map built from a fixture, copied into a world with physics: the cone's queries find every
// weight as it should, walls carry their strength, obstacles block the view, and a character
// controller is held by the fence and the walls and walks up a ramp onto a ledge.

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/maps/ItemWeight.h"
#include "game/maps/WallController.h"
#include "game/maps/WeightModels.h"
#include "game/maps/accelerationFruit.h"
#include "tests/game/maps/MapFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace heft::test {
namespace {

class MapBuilderTest : public MapFixture {
protected:
    // The weight whose ItemWeight matches and whose object stands nearest (x, z), among those
    // an overlap ball at `at` finds on the weights' layer; null when none.
    GameObject* FindWeight(const Vec3& at, int kind, bool bonus) {
        GameObject* best = nullptr;
        float bestDistance = 0.5f;
        for (Collider* c : physics().OverlapSphere(at, 0.05f, LayerBit(Layers::Weights))) {
            const ItemWeight* item = c->gameObject().GetComponent<ItemWeight>();
            if (!item || item->idWeight != kind || item->isBonus != bonus) continue;
            const Vec3 p = c->transform().Position();
            const float d = glm::length(Vec2(p.x - at.x, p.z - at.z));
            if (d < bestDistance) {
                bestDistance = d;
                best = &c->gameObject();
            }
        }
        return best;
    }

    // A capsule like the character's, standing at (x, 0, z) on the player's layer.
    CharacterController* Walker(float x, float z) {
        engine().world.BeginBatch();
        GameObject* body = CreateGameObject("Walker");
        body->layer = Layers::Player;
        body->transform.SetPosition({x, 0.05f, z});
        auto* controller = body->AddComponent<CharacterController>(0.4f, 2.0f, Vec3(0, 1, 0));
        engine().world.EndBatch();
        physics().SyncTransforms();
        return controller;
    }

    // Walks along `direction` at 6 m/s with gravity for `seconds`, as the character does.
    void Walk(CharacterController& controller, const Vec3& direction, float seconds) {
        const float dt = static_cast<float>(kFrame);
        float fall = 0;
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            fall = controller.isGrounded() ? -1.0f : fall - 20.0f * dt;
            controller.Move(glm::normalize(direction) * 6.0f * dt + Vec3(0, fall * dt, 0));
            Step();
        }
    }
};

TEST_F(MapBuilderTest, LayoutGroupsThePiecesUnderNamedChildren) {
    GameObject* map = Place(FixtureMap());
    for (const char* name : {"Floor", "Fence", "Weights", "Walls", "Obstacles", "Ledges", "Decor"})
        EXPECT_NE(map->transform.Find(name), nullptr) << name;
    const Transform* weights = map->transform.Find("Weights");
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(weights->ChildCount(), static_cast<int>(FixtureMap().weights.size()));
    std::vector<ItemWeight*> items;
    map->GetComponentsInChildren(items);
    EXPECT_EQ(items.size(), FixtureMap().weights.size()) << "only weights carry ItemWeight";
    EXPECT_EQ(map->transform.Find("Floor")->gameObject().layer, Layers::Ground);
    EXPECT_NE(map->transform.Find("Floor")->gameObject().GetComponent<BoxCollider>(), nullptr);
}

TEST_F(MapBuilderTest, EveryWeightIsFoundByAnOverlapAtItsCentreWithItsKindAndBonus) {
    const MapData fixture = FixtureMap();
    Place(fixture);
    physics().SyncTransforms();
    for (std::size_t i = 0; i < fixture.weights.size(); ++i) {
        const MapWeight& w = fixture.weights[i];
        const Vec3 centre(w.x, w.y + WeightModels::Size(w.kind).y / 2, w.z);
        GameObject* found = FindWeight(centre, w.kind, w.bonus);
        ASSERT_NE(found, nullptr) << "weights[" << i << "] kind " << w.kind;
        EXPECT_EQ(found->layer, Layers::Weights);
        // The collider sits about the weight's middle, where the cone aims.
        const Vec3 p = found->transform.Position();
        EXPECT_NEAR(p.y, centre.y, 1e-4f) << "weights[" << i << "]";
        EXPECT_NEAR(found->transform.EulerAngles().y, MapBuilder::WeightYaw(i), 0.01f)
            << "weights[" << i << "]";
        EXPECT_EQ(found->GetComponent<Rigidbody>() != nullptr, w.falls) << "weights[" << i << "]";
        EXPECT_EQ(found->GetComponent<accelerationFruit>() != nullptr, w.falls) << "weights[" << i << "]";
    }
}

TEST_F(MapBuilderTest, NeighbouringWeightsFaceDifferentWays) {
    for (std::size_t i = 0; i + 1 < 40; ++i)
        EXPECT_GT(std::abs(Math::DeltaAngle(MapBuilder::WeightYaw(i), MapBuilder::WeightYaw(i + 1))), 20.0f)
            << i;
}

TEST_F(MapBuilderTest, WallsCarryTheirStrengthScaleAndBreakPoint) {
    GameObject* map = Place(FixtureMap());
    std::vector<WallController*> walls;
    map->GetComponentsInChildren(walls);
    ASSERT_EQ(walls.size(), 2u);
    const struct {
        int level;
        float scale;
    } expected[] = {{1, 1.3f}, {3, 2.2f}};
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const WallController& wall = *walls[i];
        EXPECT_EQ(wall.LevelNeedDestroy, expected[i].level);
        EXPECT_NEAR(wall.transform().LocalScale().x, expected[i].scale, 1e-5f);
        EXPECT_NEAR(wall.transform().LocalScale().y, expected[i].scale, 1e-5f);
        EXPECT_EQ(wall.gameObject().layer, Layers::Walls);
        EXPECT_NE(wall.gameObject().GetComponent<BoxCollider>(), nullptr);
        // The break point belongs to this copy and sits in the middle of the scaled block.
        ASSERT_NE(wall.posSpawnFx, nullptr);
        EXPECT_TRUE(wall.posSpawnFx->IsChildOf(wall.transform()));
        EXPECT_NEAR(wall.posSpawnFx->Position().y, MapWall::kHeight / 2 * expected[i].scale, 1e-4f);
    }
    // The second wall is turned a quarter: its 2 m side runs along z.
    EXPECT_NEAR(walls[1]->transform().EulerAngles().y, 90.0f, 0.01f);
}

TEST_F(MapBuilderTest, ObstaclesAndWallsBlockRaysOnTheirLayers) {
    Place(FixtureMap());
    physics().SyncTransforms();
    const LayerMask obstacles = LayerBit(Layers::Obstacles);
    RaycastHit hit;
    // Towards the crate (x 4..6, z -1..1) at a character's eye height.
    ASSERT_TRUE(physics().Raycast({5, 1, -3}, {0, 0, 1}, 5, obstacles, &hit));
    EXPECT_NEAR(hit.distance, 2.0f, 0.01f);
    EXPECT_EQ(hit.gameObject->name, "crate");
    EXPECT_FALSE(physics().Raycast({2, 1, -3}, {0, 0, 1}, 5, obstacles)) << "beside the crate";
    EXPECT_FALSE(physics().Raycast({5, 1.6f, -3}, {0, 0, 1}, 5, obstacles)) << "over the crate";
    // The strength-1 wall (1.3 x 0.6 deep, centred at z 5) on the walls' layer only.
    ASSERT_TRUE(physics().Raycast({0, 1, 2}, {0, 0, 1}, 5, LayerBit(Layers::Walls), &hit));
    EXPECT_NEAR(hit.distance, 3.0f - 0.39f, 0.01f);
    EXPECT_FALSE(physics().Raycast({0, 1, 2}, {0, 0, 1}, 5, obstacles));
}

TEST_F(MapBuilderTest, TheFenceKeepsACharacterOnTheFloor) {
    const MapData fixture = FixtureMap();
    Place(fixture);
    for (const Vec3& direction : {Vec3(-1, 0, -1), Vec3(1, 0, 0), Vec3(0.3f, 0, 1)}) {
        CharacterController* walker = Walker(0, -10);
        Walk(*walker, direction, 8.0f);
        const Vec3 p = walker->transform().Position();
        EXPECT_LE(std::abs(p.x), fixture.width / 2 - 0.3f)
            << "towards " << direction.x << ", " << direction.z;
        EXPECT_LE(std::abs(p.z), fixture.depth / 2 - 0.3f)
            << "towards " << direction.x << ", " << direction.z;
        EXPECT_NEAR(p.y, 0.0f, 0.1f) << "it walks the floor, not over the fence";
        Destroy(&walker->gameObject());
        Step();
    }
}

TEST_F(MapBuilderTest, ACharacterWalksUpTheRampAndStandsOnTheLedge) {
    Place(FixtureMap());
    CharacterController* walker = Walker(6, 2);
    Walk(*walker, {0, 0, 1}, 1.2f); // 7 m: up the 3.75 m ramp and onto the ledge (z 8..12)
    const Vec3 p = walker->transform().Position();
    EXPECT_GT(p.z, 8.5f);
    EXPECT_NEAR(p.y, 1.5f, 0.08f);
    EXPECT_TRUE(walker->isGrounded());
    // From the side, where there is no ramp, the ledge is a wall.
    CharacterController* side = Walker(1, 10);
    Walk(*side, {1, 0, 0}, 1.0f);
    EXPECT_LT(side->transform().Position().x, 4.0f);
    EXPECT_NEAR(side->transform().Position().y, 0.0f, 0.08f);
}

TEST_F(MapBuilderTest, AWallBlocksACharacter) {
    Place(FixtureMap());
    CharacterController* walker = Walker(0, 2);
    Walk(*walker, {0, 0, 1}, 1.5f);
    // The wall's near face is at z = 5 - 0.39; the capsule's radius is 0.4.
    EXPECT_LT(walker->transform().Position().z, 4.61f - 0.35f);
    EXPECT_GT(walker->transform().Position().z, 4.61f - 0.5f);
}

TEST_F(MapBuilderTest, FallingWeightsLandOnWhatIsUnderThemWithinASecond) {
    const MapData fixture = FixtureMap();
    Place(fixture);
    Step(); // accelerationFruit takes its body on the first frame
    RunFor(1.0);
    int falling = 0;
    std::vector<GameObject*> landed;
    for (const MapWeight& w : fixture.weights) {
        if (!w.falls) continue;
        ++falling;
        const float half = WeightModels::Size(w.kind).y / 2;
        const float ground = w.x == 7 ? 1.5f : 0.0f; // the second drops onto the ledge
        GameObject* found = FindWeight({w.x, ground + half, w.z}, w.kind, w.bonus);
        ASSERT_NE(found, nullptr) << "kind " << w.kind << " did not land at " << ground;
        EXPECT_NEAR(found->transform.Position().y, ground + half, 0.05f);
        landed.push_back(found);
    }
    // And they stay there (the extra pull keeps pressing them down).
    std::vector<float> heights;
    for (const GameObject* w : landed)
        heights.push_back(w->transform.Position().y);
    RunFor(0.5);
    for (std::size_t i = 0; i < landed.size(); ++i)
        EXPECT_NEAR(landed[i]->transform.Position().y, heights[i], 0.01f);
    EXPECT_EQ(falling, 2);
}

TEST_F(MapBuilderTest, AKindWithoutARowInTheTableIsLeftOutWithAnError) {
    GameContent threeKinds;
    for (int kind = 0; kind < 3; ++kind)
        threeKinds.DataWeight.push_back({1, "", ""});
    LogCapture log;
    GameObject* map = Place(FixtureMap(), threeKinds);
    std::vector<ItemWeight*> items;
    map->GetComponentsInChildren(items);
    for (const ItemWeight* item : items)
        EXPECT_LT(item->idWeight, 3);
    EXPECT_EQ(items.size(),
              6u); // kinds 0, 1, 2, the bonus kettlebell, the ledge's and the floor-dropped kind 0
    EXPECT_EQ(log.ErrorCount(), static_cast<int>(FixtureMap().weights.size()) - 6);
    EXPECT_TRUE(log.Contains("maps/fixture.json: weights[3]: kind 3 has no row in DataWeight"));
}

} // namespace
} // namespace heft::test
