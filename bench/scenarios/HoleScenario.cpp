#include "bench/scenarios/HoleScenario.h"

#include "bench/scenarios/ScenarioGame.h"
#include "engine/core/Engine.h"
#include "game/GameSetup.h"

#include <cmath>
#include <cstddef>

namespace heft::bench {

namespace {

constexpr float kStressSpacing = 0.9f; // metres between neighbouring weights

// The level with the most weights.
int LargestLevel(const GameContent& content) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < content.maps.size(); ++i)
        if (content.maps[i].weights.size() > content.maps[best].weights.size()) best = i;
    return static_cast<int>(best);
}

// A square of `count` weights of every kind in turn, so some are captured, some only flash, on
// a floor just big enough for them, with nothing else on it.
MapData StressMap(const MapData& base, std::size_t kinds, int count) {
    MapData map = base;
    map.walls.clear();
    map.obstacles.clear();
    map.ledges.clear();
    map.weights.clear();
    const int side = static_cast<int>(std::ceil(std::sqrt(float(count))));
    const float extent = float(side) * kStressSpacing;
    map.width = map.depth = extent + 4;
    map.spawnX = 0;
    map.spawnZ = -extent / 2 - 1;
    for (int i = 0; i < count; ++i) {
        MapWeight w;
        w.kind = static_cast<int>(static_cast<std::size_t>(i) % kinds);
        w.x = (float(i % side) + 0.5f) * kStressSpacing - extent / 2;
        w.z = (float(i / side) + 0.5f) * kStressSpacing - extent / 2;
        map.weights.push_back(w);
    }
    return map;
}

} // namespace

bool BuildHoleScenario(Engine& engine, HoleMap which, int stressWeights) {
    GameLaunch launch;
    launch.autoplay = true;
    std::optional<GameContent> content = LoadGameContent(launch);
    if (!content) return false;
    const int level = LargestLevel(*content);
    content->isTest = true;
    content->idMapTest = level;
    if (which == HoleMap::Stress)
        content->maps[static_cast<std::size_t>(level)] = StressMap(
            content->maps[static_cast<std::size_t>(level)], content->DataWeight.size(), stressWeights);

    InstallScenarioGame(engine, std::move(*content));
    return true;
}

} // namespace heft::bench
