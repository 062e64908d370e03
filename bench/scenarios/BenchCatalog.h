#pragma once
// The scenes `heft --headless --bench NAME` can measure. Each entry builds its scene on a fresh
// headless engine; the runner (app/BenchCommand.cpp) warms it up, then times frames of 1/60 s
// and counts heap allocations per frame.

#include <functional>
#include <string>
#include <vector>

namespace heft {
class Engine;
}

namespace heft::bench {

// What the command line may change of a scene.
struct BenchOptions {
    int weights = 5000; // hole-stress: weights on its map
};

struct BenchScene {
    std::string name;
    std::string about;
    std::function<bool(Engine&, const BenchOptions&)> build; // false: it could not be built (logged)
    int warmUpFrames = 120;
    int measuredFrames = 600;
};

const std::vector<BenchScene>& BenchScenes();
const BenchScene* FindBenchScene(const std::string& name);

} // namespace heft::bench
