#pragma once
// The "duel" scenario: the game as the duel entrance starts it (`--test-level 12 --duel-power
// 52000`): start-up, the loading screen, then the duel in the park with its crowd. A driver
// stands in for the HUD's slap button: it taps on each player turn as a casual player does
// (SlapAim's human aim, the section read off the power bar's sweep). At this power the enemy
// falls to the second player slap, whatever the sections: the measured frames hold slaps, hits,
// the enemy's turn, the fall, the ragdolls, the crowd knocked over and the confetti.
//
// The profile lives in memory only. Warm up for kDuelWarmUpFrames so the duel has opened, then
// measure kDuelMeasuredFrames: the duel up to a second past the fall.

namespace heft {
class Engine;
}

namespace heft::bench {

// Start-up (3 s), the scene's load and the loading screen (to about 6.2 s), at 1/60 s.
inline constexpr int kDuelWarmUpFrames = 420;
inline constexpr int kDuelMeasuredFrames = 720;

// Installs the game's systems on `engine` (the renderer too when `withRenderer`: a GL context
// must be current) and builds its persistent scene; false when the content does not load.
bool BuildDuelScenario(Engine& engine, bool withRenderer);

} // namespace heft::bench
