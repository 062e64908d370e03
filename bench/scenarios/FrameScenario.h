#pragma once
// The "frame" scenario: one busy scene for measuring a whole engine frame. Each object carries
// a behaviour with a small Update, and each tweened object one running tween of a mixed kind
// (moves, scales, both rotation modes, jumps, shakes, value tweens through getter and setter,
// sequences, and one-shot pulses that restart themselves from their completion, so the tween
// pool is reused every frame). Every tween either loops for ever or restarts itself, so the
// count stays the same frame after frame.
//
// Used by bench/FrameBench.cpp and by `heft --headless --bench frame`.

#include <cstddef>

namespace heft {
class Engine;
}

namespace heft::bench {

struct FrameScenarioOptions {
    int behaviours = 10000; // objects with a behaviour that has an Update
    int tweens = 10000;     // running top-level tweens and sequences, one per object
};

struct FrameScenarioInfo {
    int objects = 0;
    int behaviours = 0;
    std::size_t tweens = 0; // running top-level tweens after the build
};

// Frames to run after the build before measuring: long enough for every delay to pass and
// every restarting tween to have restarted, so pools and lists reached their steady size.
inline constexpr int kFrameScenarioWarmUpFrames = 120;

// Builds the scene in the active scene of `engine`, adding a TweenManager when the engine has
// none. Run the frames at 1/60 s.
FrameScenarioInfo BuildFrameScenario(Engine& engine, const FrameScenarioOptions& options = {});

} // namespace heft::bench
