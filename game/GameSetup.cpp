#include "game/GameSetup.h"

#include "engine/core/Engine.h"

bool InstallGame(heft::Engine& engine, const heft::AppOptions& options) {
    (void)options;
    engine.scenes.Register(0, "Persistent", nullptr);
    engine.scenes.Register(1, "AttackHole", nullptr);
    engine.scenes.Register(2, "Slap", nullptr);
    return true;
}
