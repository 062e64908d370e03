// The shipped maps against the shipped tables: each level's map holds only the kinds unlocked
// before it, about as much experience as the level's TotalPower asks with the first upgrades, and
// can be cleared by a player who starts at size level 0, grows on the weights it can reach and
// breaks the walls it can; the first level pays for the tutorial's three upgrades.

#include "game/maps/WeightModels.h"
#include "tests/game/maps/MapReach.h"
#include "tests/support/ShippedContent.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <numeric>

namespace heft::test {
namespace {

// The character controller's capsule radius at Size 1, metres; it scales with Size.
constexpr float kRadius = 0.4f;

// Loads the shipped content once; every test stops at once when it does not load.
class ShippedMapsTest : public ::testing::Test {
protected:
    // Stops the test before its body runs, which is what lets Shipped() dereference the content.
    void SetUp() override { ASSERT_TRUE(ShippedContent()) << ShippedContentError(); }
    static const GameContent& Shipped() { return *ShippedContent(); }
};

// The heaviest kind the player has been shown before playing level `index`.
int NewestKindBefore(const GameContent& c, std::size_t index) {
    // Kind 0 counts as known from the start. The level at `index` is left out of the loop, so the
    // kind it introduces is allowed only from the next level on: if the first three levels
    // introduce 1, 2 and 3, index 2 gives 2.
    int newest = 0;
    for (std::size_t i = 0; i < index; ++i)
        newest = std::max(newest, c.dataGame.DataLevel[i].idNewWeight);
    return newest;
}

// The longest side of a weight kind's look, metres, as drawn on the map.
float WeightSize(int kind) {
    const Vec3 size = WeightModels::Size(kind);
    // The height counts too, so half of this is a cautious margin on the floor for a tall, narrow
    // look.
    return std::max({size.x, size.y, size.z});
}

std::string Describe(const MapData& map, std::size_t i) {
    const MapWeight& w = map.weights[i];
    return fmt::format("{}: weights[{}] (kind {} at {}, {})", map.file, i, w.kind, w.x, w.z);
}

// A player from size level 0 taking, again and again, every weight it can reach and lift,
// lightest first, gaining at most one size level per weight; walls break at its size level.
struct Growth {
    // One number with three uses: the row of DataUpgrade, the heaviest kind that can be lifted and
    // the strongest wall that breaks.
    int size = 0;
    // Indexed like map.weights, not in the order of taking.
    std::vector<bool> taken;
    std::vector<bool> reachable; // at the end
};

// Each pass floods the map once for the current size, then takes weights until one of them raises
// the size. Growth changes both the body's radius and the walls that break, so the pass is cut
// short and reach is worked out again. A pass without growth ends the loop, and therefore
// `reachable` belongs to the final size. The size rises at most `top` times, which bounds the
// number of passes.
Growth Grow(const MapData& map, const GameContent& c) {
    const auto& up = c.dataGame.DataUpgrade;
    const int top = static_cast<int>(c.DataWeight.size()) - 1;
    // MapReach keeps a reference to the map, so the map must outlive it.
    const MapReach reach(map);
    std::vector<std::size_t> order(map.weights.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so weights of one kind keep their order in the file and the run is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return map.weights[a].kind < map.weights[b].kind; });
    Growth g;
    g.taken.assign(map.weights.size(), false);
    // Experience is a running total, compared with each level's ExpLevel and never reduced when
    // the size rises.
    double exp = up[0].ExpLevel;
    for (bool grew = true; grew;) {
        grew = false;
        g.reachable = reach.Reachable(kRadius * up[g.size].Size, g.size);
        for (const std::size_t i : order) {
            const MapWeight& w = map.weights[i];
            // Skips what is already taken, out of reach or heavier than the current size level.
            if (g.taken[i] || !g.reachable[i] || w.kind > g.size) continue;
            g.taken[i] = true;
            exp += c.DataWeight[w.kind].exp;
            // One weight gives at most one level, and the surplus stays in the total. With
            // thresholds of 10 and 20, a total of 25 gives level 1 now, and the next weight taken
            // gives level 2.
            if (g.size < top && exp >= up[g.size + 1].ExpLevel) {
                ++g.size;
                grew = true;
                break;
            }
        }
    }
    return g;
}

TEST_F(ShippedMapsTest, EveryLevelHasAMapWithOnlyTheKindsShownBeforeIt) {
    const GameContent& c = Shipped();
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(c.maps.size(), c.listLevel.size());
    for (std::size_t i = 0; i < c.maps.size(); ++i) {
        const MapData& map = c.maps[i];
        EXPECT_EQ(map.file, c.listLevel[i].objLevel);
        const int newest = NewestKindBefore(c, i);
        for (std::size_t k = 0; k < map.weights.size(); ++k)
            EXPECT_LE(map.weights[k].kind, newest) << Describe(map, k);
        // The upper bound alone would pass a map without the newest kind. On the first level that
        // kind is 0.
        EXPECT_TRUE(std::any_of(map.weights.begin(), map.weights.end(),
                                [&](const MapWeight& w) { return w.kind == newest; }))
            << map.file << " shows no weight of the newest kind " << newest;
        EXPECT_TRUE(
            std::any_of(map.weights.begin(), map.weights.end(), [](const MapWeight& w) { return w.bonus; }))
            << map.file << " has no bonus weight";
    }
}

// TotalPower is what a round makes of the map with the upgrades a player can pay for by then: a
// map cleared with the first Power step reaches it, one cleared without upgrades stays within
// reach of it; a bonus level has no upgrades, and its map holds its TotalPower.
TEST_F(ShippedMapsTest, AMapClearedWithTheFirstPowerStepReachesTheLevelsTotalPower) {
    const GameContent& c = Shipped();
    const double firstStep = c.dataGame.DataUpgrade[1].Power;
    for (std::size_t i = 0; i < c.maps.size(); ++i) {
        const double ratio = c.maps[i].TotalExperience(c.DataWeight) / c.dataGame.DataLevel[i].TotalPower;
        if (c.listLevel[i].isBonus) {
            EXPECT_GE(ratio, 1.0) << c.maps[i].file << " is a bonus level";
        } else {
            EXPECT_GE(ratio * firstStep, 0.95) << c.maps[i].file;
            EXPECT_LE(ratio, 1.6) << c.maps[i].file;
        }
    }
}

// The first level has no clock: its map is always cleared, and its duel's reward then buys the
// three upgrades the tutorial on the second level points at, so the tutorial never needs an ad.
TEST_F(ShippedMapsTest, TheFirstLevelPaysForTheTutorialsThreeUpgrades) {
    const GameContent& c = Shipped();
    const DataLevel& first = c.dataGame.DataLevel[0];
    const double percent =
        c.maps[0].TotalExperience(c.DataWeight) * c.dataGame.DataUpgrade[0].Power / first.TotalPower * 100;
    EXPECT_GE(percent * first.Reward, 3 * c.dataGame.DataUpgrade[0].Price);
}

TEST_F(ShippedMapsTest, APlayerFromSizeZeroCanClearEveryMap) {
    const GameContent& c = Shipped();
    for (const MapData& map : c.maps) {
        const Growth g = Grow(map, c);
        for (std::size_t k = 0; k < map.weights.size(); ++k)
            EXPECT_TRUE(g.taken[k]) << Describe(map, k) << " is never taken: "
                                    << (g.reachable[k] ? "too heavy at size level "
                                                       : "out of reach at size level ")
                                    << g.size;
        // A wall stronger than the final size level would stand to the end, even if every weight
        // could be taken around it.
        for (std::size_t k = 0; k < map.walls.size(); ++k)
            EXPECT_LE(map.walls[k].level, g.size) << map.file << ": walls[" << k << "] never breaks";
    }
}

// Reached without a wall, a pen leaks; behind too strong a wall, light weights are wasted.
TEST_F(ShippedMapsTest, WallsGuardWeightsAboutAsHeavyAsTheyAreStrong) {
    const GameContent& c = Shipped();
    for (const MapData& map : c.maps) {
        // Measured with the smallest body, that of size level 0, because it slips through gaps
        // that would stop a larger one. A leak in a pen shows here first.
        const std::vector<int> gates = MapReach(map).Gates(kRadius * c.dataGame.DataUpgrade[0].Size);
        for (std::size_t k = 0; k < map.weights.size(); ++k) {
            // Checked before the comparison below, which would otherwise treat the huge marker
            // value as a wall's strength.
            ASSERT_NE(gates[k], MapReach::kUnreachable) << Describe(map, k) << " cannot be reached at all";
            // Behind a wall of strength 3, kinds 2 and up are fine. A weight in the open has gate
            // -1, so any kind passes.
            EXPECT_GE(map.weights[k].kind, gates[k] - 1)
                << Describe(map, k) << " sits behind a wall of strength " << gates[k];
        }
        // The match is by strength: some weight's best way must have this wall's strength as its
        // strongest obstacle.
        for (std::size_t k = 0; k < map.walls.size(); ++k)
            EXPECT_NE(std::find(gates.begin(), gates.end(), map.walls[k].level), gates.end())
                << map.file << ": walls[" << k << "] (strength " << map.walls[k].level
                << ") guards no weight";
    }
}

TEST_F(ShippedMapsTest, WeightsKeepClearOfEachOtherAndOfSolidPieces) {
    const GameContent& c = Shipped();
    for (const MapData& map : c.maps) {
        for (std::size_t a = 0; a < map.weights.size(); ++a) {
            const MapWeight& w = map.weights[a];
            const float half = WeightSize(w.kind) / 2;
            for (std::size_t b = a + 1; b < map.weights.size(); ++b) {
                const MapWeight& o = map.weights[b];
                // Seen as circles, two weights need only the sum of their halves; asking for the
                // larger full size is stricter. Sizes of 0.4 and 1.0 m touch at 0.7 m but must
                // stand 1.0 m apart, less 1 cm for rounding.
                EXPECT_GE(std::hypot(w.x - o.x, w.z - o.z) + 0.01f,
                          std::max(WeightSize(w.kind), WeightSize(o.kind)))
                    << Describe(map, a) << " and weights[" << b << "] overlap";
            }
            for (std::size_t k = 0; k < map.obstacles.size(); ++k)
                EXPECT_FALSE(map.obstacles[k].Footprint().Contains(w.x, w.z, half))
                    << Describe(map, a) << " touches obstacles[" << k << "]";
            for (std::size_t k = 0; k < map.walls.size(); ++k)
                EXPECT_FALSE(map.walls[k].Footprint().Contains(w.x, w.z, half))
                    << Describe(map, a) << " touches walls[" << k << "]";
            for (std::size_t k = 0; k < map.ledges.size(); ++k) {
                const MapLedge& l = map.ledges[k];
                // Standing on top takes all three: the centre over the ledge, not falling, and
                // raised off the floor. Any other weight must stay clear of both the ledge and its
                // ramp.
                const bool onTop = l.Footprint().Contains(w.x, w.z) && !w.falls && w.y > 0;
                if (onTop) {
                    // The negative margin shrinks the top by half the weight's size, so the whole
                    // weight has to fit, not just its centre.
                    EXPECT_TRUE(l.Footprint().Contains(w.x, w.z, -half))
                        << Describe(map, a) << " hangs over an edge";
                } else {
                    EXPECT_FALSE(l.Footprint().Contains(w.x, w.z, half) ||
                                 l.RampFootprint().Contains(w.x, w.z, half))
                        << Describe(map, a) << " leans on ledges[" << k << "]";
                }
            }
        }
    }
}

TEST_F(ShippedMapsTest, FloorsAndWeightCountsGrowFromATutorialToAFewScreensOfWalking) {
    const GameContent& c = Shipped();
    ASSERT_FALSE(c.maps.empty());
    const MapData& first = c.maps.front();
    EXPECT_NEAR(first.width, 24, 2);
    EXPECT_NEAR(first.depth, 36, 2);
    EXPECT_GE(first.weights.size(), 20u);
    EXPECT_LE(first.weights.size(), 24u);
    EXPECT_TRUE(first.walls.empty()) << "the first level teaches walking and taking only";
    // The player starts at size level 0 and can lift nothing heavier.
    for (const MapWeight& w : first.weights)
        EXPECT_EQ(w.kind, 0);
    EXPECT_GE(c.maps.back().width, 54);
    EXPECT_GE(c.maps.back().depth, 72);

    // Floor area of the last level that was not a bonus one. Bonus levels leave it alone, so a
    // small one between two normal levels neither fails nor lowers the bar for the next. They
    // still have to keep to the size limits checked before the skip.
    float area = 0;
    for (std::size_t i = 0; i < c.maps.size(); ++i) {
        const MapData& map = c.maps[i];
        EXPECT_LE(map.width, 64) << map.file;
        EXPECT_LE(map.depth, 84) << map.file;
        if (c.listLevel[i].isBonus) continue;
        EXPECT_GE(map.width * map.depth, area) << map.file << " is smaller than the level before it";
        area = map.width * map.depth;
        EXPECT_GE(map.weights.size(), 20u) << map.file;
        EXPECT_LE(map.weights.size(), 400u) << map.file;
        // The first level is left out because it must have no walls, as checked above.
        if (i > 0) {
            EXPECT_FALSE(map.walls.empty()) << map.file << " has no wall to break";
        }
    }
}

} // namespace
} // namespace heft::test
