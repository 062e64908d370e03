#pragma once
// The "hole" and "hole-stress" scenarios: the game as it starts headless with the bot playing
// one level (`--autoplay --test-level`): start-up, the loading screen, the hole game, the cone
// searching ten times a second, weights captured and flying, walls breaking. "hole" plays the
// largest shipped map; "hole-stress" the same level on a map of 5,000 weights, or as many as
// asked for.
//
// The profile lives in memory only. Warm up for kHoleWarmUpFrames so the hole game is running
// before the measured frames.

namespace heft {
class Engine;
}

namespace heft::bench {

// Start-up (3 s), the loading screen (its bar takes 100 steps of two frames: 3.3 s) and a
// second of play, at 1/60 s.
inline constexpr int kHoleWarmUpFrames = 450;

enum class HoleMap { Largest, Stress };

// Installs the game's systems on `engine` and builds its persistent scene; false when the
// content does not load. `stressWeights` is the stress map's count.
bool BuildHoleScenario(Engine& engine, HoleMap map, int stressWeights = 5000);

} // namespace heft::bench
