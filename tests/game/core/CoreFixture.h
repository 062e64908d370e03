#pragma once
// An engine with the game's systems (all but the renderer, and sound only when asked for: the
// null back end with the synthesised sound bank) and a real preference file in a fresh data
// directory, and the game installed from the repository's content on request.

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameSetup.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace heft::test {

class CoreFixture : public EngineFixture {
protected:
    explicit CoreFixture(bool withSound = false) : prefs(InstallSystemsFor(engine(), dataDir, withSound)) {}

    // Installs the game (content from the repository) and builds the persistent scene.
    void StartGame(const GameLaunch& launch = {}) {
        ASSERT_TRUE(InstallGame(engine(), launch));
        engine().scenes.BuildPersistent();
    }

    TempDir dataDir;
    PrefStore& prefs;

private:
    static PrefStore& InstallSystemsFor(Engine& engine, const TempDir& dataDir, bool withSound) {
        SystemSetup systems = SystemSetup::Game(dataDir.str(), true, false);
        systems.audio = withSound;
        InstallSystems(engine, std::move(systems));
        return *engine.GetSystem<PrefStore>();
    }
};

} // namespace heft::test
