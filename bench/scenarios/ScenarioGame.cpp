/*
 * Sets up a benchmark's game in a fixed order: screen size, systems, game, then the persistent
 * scene.
 */
#include "bench/scenarios/ScenarioGame.h"

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "game/GameSetup.h"

namespace heft::bench {

void InstallScenarioGame(Engine& engine, GameContent content, bool withRenderer) {
    engine.screen = Screen{1080, 1920};
    SystemSetup systems = SystemSetup::Game("", true, withRenderer);
    systems.audio = false;
    InstallSystems(engine, std::move(systems));
    InstallGame(engine, std::move(content));
    // Comes last, once the systems and the game are installed.
    engine.scenes.BuildPersistent();
}

} // namespace heft::bench
