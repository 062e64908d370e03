/*
 * A fixed table pairs each scene's name with a builder and its frame counts, and a lookup finds an
 * entry by name. The builders are lambdas that bring scenario functions with different parameters
 * and results under one signature.
 */
#include "bench/scenarios/BenchCatalog.h"

#include "bench/scenarios/DuelScenario.h"
#include "bench/scenarios/FrameScenario.h"
#include "bench/scenarios/HoleScenario.h"

namespace heft::bench {

const std::vector<BenchScene>& BenchScenes() {
    static const std::vector<BenchScene> scenes = {
        {"frame", "one engine frame with 10,000 behaviours and 10,000 running tweens",
         [](Engine& engine, const BenchOptions&) {
             BuildFrameScenario(engine);
             // BuildFrameScenario returns counts rather than success, so this entry has no failure
             // to report.
             return true;
         },
         kFrameScenarioWarmUpFrames, 600},
        {"hole", "the hole game on the largest map, the bot playing",
         [](Engine& engine, const BenchOptions&) { return BuildHoleScenario(engine, HoleMap::Largest); },
         kHoleWarmUpFrames, 600},
        {"hole-stress", "the hole game on a map of 5,000 weights (--weights N), the bot playing",
         [](Engine& engine, const BenchOptions& options) {
             return BuildHoleScenario(engine, HoleMap::Stress, options.weights);
         },
         kHoleWarmUpFrames, 600},
        {"duel", "the slap duel in the park with its crowd, played to the enemy's fall",
         [](Engine& engine, const BenchOptions&) { return BuildDuelScenario(engine, false); },
         kDuelWarmUpFrames, kDuelMeasuredFrames},
    };
    return scenes;
}

// Matches the whole name, case included; an unknown name gives nullptr. The pointer stays valid
// because the table is static and const.
const BenchScene* FindBenchScene(const std::string& name) {
    for (const BenchScene& s : BenchScenes())
        if (s.name == name) return &s;
    return nullptr;
}

} // namespace heft::bench
