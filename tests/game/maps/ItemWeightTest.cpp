// The list of active weights: it follows activation and destruction, and an engine that shuts
// down leaves nothing behind in the list for the next engine.

#include "game/maps/ItemWeight.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace heft::test {
namespace {

bool Listed(const ItemWeight* w) {
    const auto& active = ItemWeight::Active(w->engine());
    return std::find(active.begin(), active.end(), w) != active.end();
}

void Frame(Engine& engine) {
    engine.Frame(1.0 / 60.0);
}

TEST(ItemWeightTest, TheListFollowsActivationAndDestruction) {
    Engine engine;
    ItemWeight* a = CreateGameObject("a")->AddComponent<ItemWeight>();
    ItemWeight* b = CreateGameObject("b")->AddComponent<ItemWeight>();
    ItemWeight* c = CreateGameObject("c")->AddComponent<ItemWeight>();
    EXPECT_EQ(ItemWeight::Active(engine).size(), 3u);
    a->gameObject().SetActive(false); // the first one leaves: the last takes its place
    EXPECT_FALSE(Listed(a));
    EXPECT_TRUE(Listed(b) && Listed(c));
    Destroy(&c->gameObject());
    Frame(engine);
    EXPECT_EQ(ItemWeight::Active(engine).size(), 1u);
    EXPECT_TRUE(Listed(b));
    a->gameObject().SetActive(true);
    EXPECT_TRUE(Listed(a));
    EXPECT_EQ(ItemWeight::Active(engine).size(), 2u);
}

TEST(ItemWeightTest, AnEngineThatWentAwayLeavesNoWeightsBehind) {
    {
        Engine first;
        for (int i = 0; i < 3; ++i)
            CreateGameObject("left on the map")->AddComponent<ItemWeight>();
        ASSERT_EQ(ItemWeight::Active(first).size(), 3u);
    } // shut down with the weights still on the map
    Engine second;
    EXPECT_TRUE(ItemWeight::Active(second).empty());
    ItemWeight* w = CreateGameObject("new")->AddComponent<ItemWeight>();
    EXPECT_TRUE(Listed(w));
    Destroy(&w->gameObject());
    Frame(second);
    EXPECT_TRUE(ItemWeight::Active(second).empty());
}

} // namespace
} // namespace heft::test
