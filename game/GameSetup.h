#pragma once
// The one entry point from the app into the game: loads and checks the content, then registers
// the scene builders (0 persistent, 1 hole game, 2 duel) on an engine whose systems are
// installed (app/SystemTable.cpp). When the content is broken, LoadGameContent returns nullopt
// after one clear log line; the app then exits with code 3 before any window opens.

#include "game/bots/SlapAim.h"
#include "game/content/GameContent.h"

#include <optional>
#include <string>

namespace heft {
class Engine;
} // namespace heft

// What the command line chooses for the game.
struct GameLaunch {
    std::string contentDir; // empty: the content folder found next to the binary or source
    bool autoplay = false;  // a bot plays
    std::optional<int> testLevel;
    std::optional<float> duelPower;            // with testLevel: start in its duel with this total power
    SlapAim::Aim botAim = SlapAim::Aim::Human; // where the bot taps the duel's power bar
    bool botUnaided = false;                   // the bot buys no upgrade, takes no boost nor revive
    bool quitAfterLevel = false;               // the run ends a second after the test level does
    bool checkInvariants = false;              // every frame, the run's invariants (GameInvariants)
    int levelsToPlay = 0;                      // the run ends after that many level plays (LevelPlays)
};

// Loads and checks the content the launch points to; nullopt after one clear log line.
std::optional<GameContent> LoadGameContent(const GameLaunch& launch = {});
// False after one log line when --test-level names a level the content does not have (a bad
// command line: exit code 2); the level is played as asked, never clamped to another one.
bool CheckTestLevel(const GameContent& content, const GameLaunch& launch);
// Registers the game's scenes on `engine` with content already loaded (benchmarks and tests
// adjust it first).
void InstallGame(heft::Engine& engine, GameContent content);
// Both: false when the content is broken or the test level is not in it.
bool InstallGame(heft::Engine& engine, const GameLaunch& launch);
