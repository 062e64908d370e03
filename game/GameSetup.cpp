/*
 * Turns launch options into a GameContent and registers the scene builders that read it. The
 * launch overload of InstallGame loads, checks the test level and registers, in that order, so a
 * failure leaves the engine's scene list untouched. Once registered, the content is const and
 * shared, so changes to it must be made before.
 */
#include "game/GameSetup.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/content/ContentLoader.h"
#include "game/content/ContentLocator.h"
#include "game/core/GameFlow.h"
#include "game/scenes/AttackHoleScene.h"
#include "game/scenes/PersistentScene.h"
#include "game/scenes/SlapScene.h"

#include <memory>

std::optional<GameContent> LoadGameContent(const GameLaunch& launch) {
    // A folder named by the launch skips the search; an empty string from the search means none
    // was found.
    const std::string contentDir = launch.contentDir.empty() ? ContentLocator::Find() : launch.contentDir;
    if (contentDir.empty()) {
        heft::Log::Error("content error: content: folder: not found ({})", ContentLocator::Searched());
        return std::nullopt;
    }
    std::string error;
    std::optional<GameContent> loaded = ContentLoader::Load(contentDir + "/data", error);
    if (!loaded) {
        heft::Log::Error("{}", error);
        return std::nullopt;
    }
    loaded->autoplay = launch.autoplay;
    // Both fields are set together; without a test level they keep what the loader gave them.
    if (launch.testLevel) {
        loaded->isTest = true;
        loaded->idMapTest = *launch.testLevel;
    }
    loaded->quitAfterLevel = launch.quitAfterLevel;
    // A duel power given without a test level is ignored.
    if (launch.testLevel) loaded->duelPowerTest = launch.duelPower;
    loaded->botAim = launch.botAim;
    loaded->botUnaided = launch.botUnaided;
    loaded->checkInvariants = launch.checkInvariants;
    loaded->levelsToPlay = launch.levelsToPlay;
    return loaded;
}

bool CheckTestLevel(const GameContent& content, const GameLaunch& launch) {
    // The cast also catches negative numbers, which wrap to huge ones: with 10 levels, 0 and 9
    // pass while 10 and -1 fail.
    if (!launch.testLevel || static_cast<std::size_t>(*launch.testLevel) < content.listLevel.size())
        return true;
    heft::Log::Error("--test-level {}: the content has {} levels, 0 to {}", *launch.testLevel,
                     content.listLevel.size(), content.listLevel.size() - 1);
    return false;
}

namespace {

using SceneBuilder = void (*)(heft::Scene&, const GameContent&);

// The builder of the scene a game state loads (GameFlow.h says which states load one).
SceneBuilder BuilderOf(GameState state) {
    switch (state) {
    case GameState::SceneAttackHole:
        return BuildAttackHoleScene;
    case GameState::SceneSlap:
        return BuildSlapScene;
    case GameState::None:
    case GameState::SceneMainUI:
        break;
    }
    // Null tells InstallGame that the state has no builder, so a new state that loads a scene
    // needs a case above.
    return nullptr;
}

} // namespace

void InstallGame(heft::Engine& engine, GameContent content) {
    // The builders run after this function has returned. Each lambda holds a share of the content,
    // which therefore lives as long as any of them.
    const auto shared = std::make_shared<const GameContent>(std::move(content));
    engine.scenes.Register(0, "Persistent", [shared](heft::Scene& s) { BuildPersistentScene(s, *shared); });
    for (const GameFlowStep& step : GameFlow::kSteps) {
        // Steps without a scene are skipped before BuilderOf, whose null result would trip the
        // assert.
        if (step.buildIndex == GameFlowStep::kNoScene) continue;
        const SceneBuilder build = BuilderOf(step.state);
        HEFT_ASSERT(build, "a game state loads a scene that has no builder");
        engine.scenes.Register(step.buildIndex, std::string(step.scene),
                               [shared, build](heft::Scene& s) { build(s, *shared); });
    }
}

bool InstallGame(heft::Engine& engine, const GameLaunch& launch) {
    std::optional<GameContent> content = LoadGameContent(launch);
    // The level check needs the loaded level list, so it comes second.
    if (!content || !CheckTestLevel(*content, launch)) return false;
    InstallGame(engine, std::move(*content));
    return true;
}
