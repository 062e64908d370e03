#pragma once
// The one entry point from the app into the game: loads and checks the content, registers
// the scene builders (0 persistent, 1 hole game, 2 duel), the physics world with the game's
// layer settings and the animators. Returns false (after one clear log line) when the content is broken; the
// app then exits with code 3 before any window opens.

namespace heft {
class Engine;
struct AppOptions;
} // namespace heft

bool InstallGame(heft::Engine& engine, const heft::AppOptions& options);
