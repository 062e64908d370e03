// The hole game's bot (--autoplay) on small maps made in the tests: it heads for the heap worth
// the walk rather than the nearest weight, and after a revive it takes the stick again.

#include "engine/core/Math.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/hole/GameAttackHoleManager.h"
#include "tests/game/hole/HoleFixture.h"

#include <glm/geometric.hpp>

namespace heft::test {
namespace {

using Observer::EventDispatcher;

class HoleBotTest : public HoleFixture {
protected:
    HoleBotTest() { content.autoplay = true; }

    // Builds the hole game on `map` and lets the bot start play, as it does once the loading
    // screen has ended.
    void StartBot(const MapData& map) {
        StartHole(map);
        EventDispatcher::Instance().PostEvent(EventID::OnAnimationEndLoading);
        RunFor(0.2);
        ASSERT_TRUE(manager().isStartGame) << "the bot's tap starts play";
    }
    Vec3 Where() { return player().transform.Position(); }
};

TEST_F(HoleBotTest, ItHeadsForTheHeapWorthTheWalkNotTheNearestWeight) {
    MapData map = EmptyMap();          // the spawn is (0, -6), facing +z
    map.weights = {Weight(0, -7, -6)}; // the nearest, beside the start, out of view
    for (int i = 0; i < 9; ++i)        // a heap nine metres ahead
        map.weights.push_back(Weight(0, float(i % 3 - 1) * 0.7f, 3 + float(i / 3) * 0.7f));
    StartBot(map);
    RunFor(1.5);
    const Vec3 at = Where();
    EXPECT_GT(at.z, -1.5f) << "it walked straight towards the heap";
    EXPECT_GT(at.x, -1.0f) << "not to the lone dumbbell";
}

TEST_F(HoleBotTest, AfterAReviveItTakesTheStickAgain) {
    DataManager::instance->dataGame.DataUpgrade[0].Time = 3; // seconds of play before the time is out
    MapData map = EmptyMap();
    for (int i = 0; i < 6; ++i) // from side to side up the map: more than three seconds' walk
        map.weights.push_back(Weight(0, i % 2 ? 7.0f : -7.0f, -3 + 2.5f * float(i)));
    StartBot(map);
    RunFor(4.5);
    ASSERT_TRUE(manager().outOfTime);
    const int left = manager().WeightsLeft();
    ASSERT_GT(left, 0);
    const Vec3 stopped = Where();
    RunFor(1.0);
    EXPECT_LT(glm::length(Where() - stopped), 0.05f) << "it lets go while the time is out";

    EventDispatcher::Instance().PostEvent(EventID::OnAdsTime, 15.0f); // the revive
    RunFor(3.0);
    EXPECT_GT(glm::length(Where() - stopped), 1.0f) << "and walks on";
    EXPECT_LT(manager().WeightsLeft(), left);
}

} // namespace
} // namespace heft::test
