#pragma once
// Follows the game state: unloads the scene of the state that was left and loads, additively,
// the scene of the state that was entered, framing the load with OnShowLoading (show at the
// start; hide one second of game time after the load is done, when the new scene has become
// the active one). Lives in the persistent scene.
//
// Loads of two quick changes run side by side; nothing cancels a running load.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/GameState.h"
#include "game/core/Payload.h"

class SceneController : public heft::Behaviour {
public:
    void GameStateManager_OnStateChanged(GameState current, GameState last, const Observer::Payload& data);

    void OnEnable() override;
    void OnDisable() override;

private:
    heft::Routine LoadScene(int buildIndex);
};
