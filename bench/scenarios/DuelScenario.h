#pragma once
// The "duel" scenario: the game as the duel entrance starts it (`--test-level 12 --duel-power
// 17000`): start-up, the loading pause, then the duel in the park with its crowd. A driver
// stands in for the loading screen and the HUD: it opens the duel once it is ready and taps on
// each player turn as a casual player does (SlapAim's human aim, the section read off the power
// bar's sweep). At this power the enemy falls to the second player slap, whatever the sections:
// the measured frames hold slaps, hits, the enemy's turn, the fall, the ragdolls, the crowd
// knocked over and the confetti.
//
// The profile lives in memory only. Warm up for kDuelWarmUpFrames so the duel has opened.

namespace heft {
class Engine;
}

namespace heft::bench {

// Start-up (3 s), the scene's load and the loading pause (1 s), and a second of the duel.
inline constexpr int kDuelWarmUpFrames = 300;

// Installs the game's systems on `engine` (the renderer too when `withRenderer`: a GL context
// must be current) and builds its persistent scene; false when the content does not load.
bool BuildDuelScenario(Engine& engine, bool withRenderer);

} // namespace heft::bench
