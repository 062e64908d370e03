#pragma once
// An engine with a real preference file in a fresh data directory, and the game installed from
// the repository's content on request.

#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameSetup.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace heft::test {

class CoreFixture : public EngineFixture {
protected:
    CoreFixture() : prefs(engine().AddSystem<PrefStore>(dataDir.str())) {}

    // Installs the game (content from the repository) and builds the persistent scene.
    void StartGame(const AppOptions& options = {}) {
        ASSERT_TRUE(InstallGame(engine(), options));
        engine().scenes.BuildPersistent();
    }

    TempDir dataDir;
    PrefStore& prefs;
};

} // namespace heft::test
