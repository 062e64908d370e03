#include "game/GameSetup.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/AppOptions.h"
#include "engine/tween/TweenManager.h"
#include "game/core/ContentLoader.h"
#include "game/core/ContentLocator.h"
#include "game/core/Layers.h"
#include "game/scenes/AttackHoleScene.h"
#include "game/scenes/PersistentScene.h"
#include "game/scenes/SlapScene.h"

#include <memory>

std::optional<GameContent> LoadGameContent(const heft::AppOptions& options) {
    const std::string contentDir = options.contentDir.empty() ? ContentLocator::Find() : options.contentDir;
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
    loaded->autoplay = options.autoplay;
    if (options.testLevel) {
        loaded->isTest = true;
        loaded->idMapTest = *options.testLevel;
    }
    loaded->quitAfterLevel = options.headless && options.autoplay && options.testLevel.has_value();
    return loaded;
}

bool CheckTestLevel(const GameContent& content, const heft::AppOptions& options) {
    if (!options.testLevel || static_cast<std::size_t>(*options.testLevel) < content.listLevel.size())
        return true;
    heft::Log::Error("--test-level {}: the content has {} levels, 0 to {}", *options.testLevel,
                     content.listLevel.size(), content.listLevel.size() - 1);
    return false;
}

void InstallGame(heft::Engine& engine, GameContent content) {
    heft::PhysicsSettings physics;
    physics.layerCollisions = Layers::CollisionMatrix();
    engine.AddSystem<heft::PhysicsSystem>(physics);
    engine.AddSystem<heft::TweenManager>();
    engine.AddSystem<heft::AnimatorSystem>();
    const auto shared = std::make_shared<const GameContent>(std::move(content));
    engine.scenes.Register(0, "Persistent", [shared](heft::Scene& s) { BuildPersistentScene(s, *shared); });
    engine.scenes.Register(1, "AttackHole", [shared](heft::Scene& s) { BuildAttackHoleScene(s, *shared); });
    engine.scenes.Register(2, "Slap", [shared](heft::Scene& s) { BuildSlapScene(s, *shared); });
}

bool InstallGame(heft::Engine& engine, const heft::AppOptions& options) {
    std::optional<GameContent> content = LoadGameContent(options);
    if (!content || !CheckTestLevel(*content, options)) return false;
    InstallGame(engine, std::move(*content));
    return true;
}
