// Every shipped level's map builds into a template without an error line, with the weights of
// its file, and a copy of the largest one is what the hole game counts and the cone finds.

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/maps/ItemWeight.h"
#include "tests/game/maps/MapFixture.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>
#include <vector>

namespace heft::test {
namespace {

// Builds templates from the shipped map data and compares the resulting object trees with that
// data. SetUp stops a test before its body when the content has not loaded, so Shipped() can
// dereference the pointer unchecked. The tests look up a template's named groups, such as Weights,
// Walls and Decor, and compare child counts or positions with the map's own lists. One test places
// a copy in the world instead and asks the physics for its colliders, and the last compares two
// builds of one map node by node.
class ShippedMapBuildTest : public MapFixture {
protected:
    void SetUp() override { ASSERT_TRUE(ShippedContent()) << ShippedContentError(); }
    static const GameContent& Shipped() { return *ShippedContent(); }
};

TEST_F(ShippedMapBuildTest, EveryLevelBuildsWithTheWeightsOfItsFile) {
    ASSERT_EQ(Shipped().maps.size(), 24u);
    // Opened before the loop and read after it, so one capture covers the builds of all the maps.
    LogCapture log;
    for (const MapData& map : Shipped().maps) {
        SCOPED_TRACE(map.file);
        GameObject* root = BuildMapTemplate(map, Shipped().DataWeight, owner());
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->isTemplate());
        std::vector<ItemWeight*> items;
        root->GetComponentsInChildren(items, true);
        EXPECT_EQ(items.size(), map.weights.size());
        // Fatal, because the next line dereferences the same lookup.
        ASSERT_NE(root->transform.Find("Weights"), nullptr);
        EXPECT_EQ(root->transform.Find("Weights")->ChildCount(), static_cast<int>(map.weights.size()));
        EXPECT_EQ(root->transform.Find("Walls")->ChildCount(), static_cast<int>(map.walls.size()));
        EXPECT_EQ(root->transform.Find("Obstacles")->ChildCount(), static_cast<int>(map.obstacles.size()));
    }
    EXPECT_EQ(log.ErrorCount(), 0) << (log.Lines().empty() ? "" : log.Lines().front());
}

TEST_F(ShippedMapBuildTest, ACopyOfTheLastLevelIsCountedAndFoundWeightByWeight) {
    const MapData& map = Shipped().maps.back();
    GameObject* copy = Place(map, Shipped());
    // Must come before the sphere query, which has to see the colliders where the copy now stands.
    physics().SyncTransforms();
    std::vector<ItemWeight*> items;
    copy->GetComponentsInChildren(items);
    EXPECT_EQ(items.size(), map.weights.size());
    // The whole map in one ball: every weight's collider is in the world on the weights' layer.
    const float reach = std::hypot(map.width, map.depth);
    int found = 0;
    // The radius is the floor's full diagonal, twice what the corners need from the centre: a 24
    // by 36 floor gives about 43.3, with its corners about 21.6 away. A collider counts only if
    // its own object carries the ItemWeight, so the totals agree when each weight has one such
    // collider.
    for (Collider* c : physics().OverlapSphere(Vec3(0.0f), reach, LayerBit(Layers::Weights)))
        found += c->gameObject().GetComponent<ItemWeight>() ? 1 : 0;
    EXPECT_EQ(found, static_cast<int>(map.weights.size()));
}

TEST_F(ShippedMapBuildTest, DecorLiesOnFreeFloorWithoutCollidersAndSceneryBeyondTheFence) {
    for (const MapData& map : Shipped().maps) {
        SCOPED_TRACE(map.file);
        const GameObject* root = BuildMapTemplate(map, Shipped().DataWeight, owner());
        const Transform* decor = root->transform.Find("Decor");
        ASSERT_NE(decor, nullptr);
        std::vector<Collider*> colliders;
        decor->gameObject().GetComponentsInChildren(colliders, true);
        EXPECT_TRUE(colliders.empty()) << "decor blocks nothing";
        // Gathers the footprints that floor decor must stay out of; a ledge adds a second one for
        // its ramp only when it has a ramp side.
        std::vector<MapFootprint> solid;
        for (const MapObstacle& o : map.obstacles)
            solid.push_back(o.Footprint());
        for (const MapWall& w : map.walls)
            solid.push_back(w.Footprint());
        for (const MapLedge& l : map.ledges) {
            solid.push_back(l.Footprint());
            if (l.ramp != RampSide::None) solid.push_back(l.RampFootprint());
        }
        for (const Transform* touch : decor->Children()) {
            // Scenery is the one group under Decor that belongs outside the floor, so its props
            // get the opposite check and the continue skips the floor checks below.
            if (touch->gameObject().name == "Scenery") {
                for (const Transform* prop : touch->Children()) {
                    const Vec3 p = prop->Position();
                    // Being past the edge on one axis is enough: on a 24 by 36 floor, x = 13 with
                    // z = 0 passes, while x = 11 with z = 17 fails.
                    EXPECT_TRUE(std::abs(p.x) > map.width / 2 || std::abs(p.z) > map.depth / 2)
                        << prop->gameObject().name << " at " << p.x << ", " << p.z << " stands on the floor";
                    // Negative z is the camera's side of the map, hence the height limit for this
                    // strip alone.
                    if (p.z < -map.depth / 2) {
                        EXPECT_LT(p.y, 1.0f) << prop->gameObject().name
                                             << ": only low things in front, between the camera and the map";
                    }
                }
                continue;
            }
            const Vec3 p = touch->Position();
            EXPECT_LT(p.y, 0.3f) << touch->gameObject().name << " is flat";
            EXPECT_LE(std::abs(p.x), map.width / 2);
            EXPECT_LE(std::abs(p.z), map.depth / 2);
            for (const MapFootprint& f : solid)
                EXPECT_FALSE(f.Contains(p.x, p.z))
                    << touch->gameObject().name << " at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(ShippedMapBuildTest, BuildingAMapTwiceGivesTheSameMap) {
    const MapData& map = Shipped().maps[12];
    const GameObject* a = BuildMapTemplate(map, Shipped().DataWeight, owner());
    const GameObject* b = BuildMapTemplate(map, Shipped().DataWeight, owner());
    std::vector<Transform*> left, right;
    // Walks the tree depth first with its own stack. The last child pushed is popped first, so a
    // root with children A and B yields root, B, A; both trees are walked the same way, so equal
    // trees line up index by index.
    const auto collect = [](const GameObject& root, std::vector<Transform*>& out) {
        std::vector<Transform*> stack{const_cast<Transform*>(&root.transform)};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            out.push_back(t);
            for (Transform* c : t->Children())
                stack.push_back(c);
        }
    };
    collect(*a, left);
    collect(*b, right);
    // Fatal, because the loop indexes both lists by the length of the left one.
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i]->gameObject().name, right[i]->gameObject().name);
        // Compared exactly, with no tolerance: a build has to repeat the same placement to the
        // last bit, not just come close.
        EXPECT_EQ(left[i]->LocalPosition(), right[i]->LocalPosition()) << left[i]->gameObject().name;
        EXPECT_EQ(left[i]->LocalRotation(), right[i]->LocalRotation()) << left[i]->gameObject().name;
    }
}

} // namespace
} // namespace heft::test
