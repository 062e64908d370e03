#pragma once
// Builds the persistent scene (build index 0): the event bus and the global managers, each
// through its own Add... function called from BuildPersistentScene. It lives for the whole run.

#include "game/core/GameContent.h"

namespace heft {
class Scene;
}
class DataManager;
class GameStateManager;
class SceneController;

void BuildPersistentScene(heft::Scene& scene, const GameContent& content);

// One builder per manager; each makes a root object named after its class.
void AddEventDispatcher();
GameStateManager* AddGameStateManager();
SceneController* AddSceneController();
DataManager* AddDataManager(const GameContent& content);
