#include "bench/scenarios/BenchCatalog.h"

#include "bench/scenarios/FrameScenario.h"

namespace heft::bench {

const std::vector<BenchScene>& BenchScenes() {
    static const std::vector<BenchScene> scenes = {
        {"frame", "one engine frame with 10,000 behaviours and 10,000 running tweens",
         [](Engine& engine) { BuildFrameScenario(engine); }, kFrameScenarioWarmUpFrames, 600},
    };
    return scenes;
}

const BenchScene* FindBenchScene(const std::string& name) {
    for (const BenchScene& s : BenchScenes())
        if (s.name == name) return &s;
    return nullptr;
}

} // namespace heft::bench
