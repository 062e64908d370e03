// Every shipped level's map builds into a template without an error line, with the weights of
// its file, and a copy of the largest one is what the hole game counts and the cone finds.

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/ContentLoader.h"
#include "game/hole/ItemWeight.h"
#include "tests/game/mapbuild/MapFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace heft::test {
namespace {

class ShippedMapBuildTest : public MapFixture {
protected:
    static void SetUpTestSuite() {
        const char* source = std::getenv("HEFT_SOURCE");
        content_ = ContentLoader::Load(std::string(source ? source : ".") + "/content/data", error_);
    }
    void SetUp() override { ASSERT_TRUE(content_) << error_; }
    static const GameContent& Shipped() { return *content_; }

private:
    static inline std::optional<GameContent> content_;
    static inline std::string error_;
};

TEST_F(ShippedMapBuildTest, EveryLevelBuildsWithTheWeightsOfItsFile) {
    ASSERT_EQ(Shipped().maps.size(), 24u);
    LogCapture log;
    for (const MapData& map : Shipped().maps) {
        SCOPED_TRACE(map.file);
        GameObject* root = BuildMapTemplate(map, Shipped(), owner());
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->isTemplate());
        std::vector<ItemWeight*> items;
        root->GetComponentsInChildren(items, true);
        EXPECT_EQ(items.size(), map.weights.size());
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
    Physics::SyncTransforms();
    std::vector<ItemWeight*> items;
    copy->GetComponentsInChildren(items);
    EXPECT_EQ(items.size(), map.weights.size());
    // The whole map in one ball: every weight's collider is in the world on the weights' layer.
    const float reach = std::hypot(map.width, map.depth);
    int found = 0;
    for (Collider* c : Physics::OverlapSphere(Vec3(0.0f), reach, LayerBit(Layers::Weights)))
        found += c->gameObject().GetComponent<ItemWeight>() ? 1 : 0;
    EXPECT_EQ(found, static_cast<int>(map.weights.size()));
}

} // namespace
} // namespace heft::test
