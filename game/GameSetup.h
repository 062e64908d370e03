#pragma once
// The one entry point from the app into the game: loads and checks the content, registers
// the scene builders (0 persistent, 1 hole game, 2 duel), the physics world with the game's
// layer settings, the tweens and the animators. When the content is broken, the app exits with
// code 3 after one clear log line, before any window opens.

#include "game/core/GameContent.h"

#include <optional>

namespace heft {
class Engine;
struct AppOptions;
} // namespace heft

// Loads and checks the content the options point to; nullopt after one clear log line.
std::optional<GameContent> LoadGameContent(const heft::AppOptions& options);
// False after one log line when --test-level names a level the content does not have (a bad
// command line: exit code 2); the level is played as asked, never clamped to another one.
bool CheckTestLevel(const GameContent& content, const heft::AppOptions& options);
// Registers the game on `engine` with content already loaded (benchmarks adjust it first).
void InstallGame(heft::Engine& engine, GameContent content);
bool InstallGame(heft::Engine& engine, const heft::AppOptions& options);
