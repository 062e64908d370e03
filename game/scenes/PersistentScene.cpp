#include "game/scenes/PersistentScene.h"

#include "engine/core/GameObject.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/SceneController.h"

void BuildPersistentScene(heft::Scene&, const GameContent& content) {
    // The bus first, so every manager registers with it; then the data manager, whose
    // creation resets the profile on a first run before any other behaviour reads it.
    AddEventDispatcher();
    AddDataManager(content);
    AddGameStateManager();
    AddSceneController();
}

void AddEventDispatcher() {
    // Placed here so the bus lives in the persistent scene whichever scene is active when it
    // is first used.
    heft::CreateGameObject("Singleton - EventDispatcher")->AddComponent<Observer::EventDispatcher>();
}

GameStateManager* AddGameStateManager() {
    return heft::CreateGameObject("GameStateManager")->AddComponent<GameStateManager>();
}

SceneController* AddSceneController() {
    return heft::CreateGameObject("SceneController")->AddComponent<SceneController>();
}

DataManager* AddDataManager(const GameContent& content) {
    auto* manager = heft::CreateGameObject("DataManager")->AddComponent<DataManager>();
    manager->isTest = content.isTest;
    manager->idMapTest = content.idMapTest;
    manager->dataGame = content.dataGame;
    manager->DataWeight = content.DataWeight;
    manager->listLevel = content.listLevel;
    return manager;
}
