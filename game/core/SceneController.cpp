/*
 * Reacts to game state changes by swapping scenes. GameFlow gives each state's build index; the
 * old scene's unload is requested first, then a routine loads the new one across frames and posts
 * OnShowLoading around the load. The routine takes its index as a parameter, so a later state
 * change does not alter a load already running.
 */
#include "game/core/SceneController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameFlow.h"
#include "game/core/GameStateManager.h"
#include "game/core/MessageUILoading.h"

namespace {
constexpr float kWaitAfterLoad = 1.0f; // seconds of game time between "loaded" and "shown"
} // namespace

void SceneController::OnEnable() {
    GameStateManager::OnStateChanged.Subscribe(
        GameStateManager::StateDelegate::Of(this, &SceneController::GameStateManager_OnStateChanged));
}

void SceneController::OnDisable() {
    // The delegate is built anew from the same object and method as in OnEnable, which is what
    // pairs the two calls.
    GameStateManager::OnStateChanged.Unsubscribe(
        GameStateManager::StateDelegate::Of(this, &SceneController::GameStateManager_OnStateChanged));
}

void SceneController::GameStateManager_OnStateChanged(GameState current, GameState last,
                                                      const Observer::Payload&) {
    // A change from None has nothing to unload.
    if (last != GameState::None) {
        heft::Log::Info("unload {}", GameStateName(last));
        // SceneMainUI's scene would be the persistent one, which is never unloaded.
        const int left = GameFlow::Of(last).buildIndex;
        if (left != GameFlowStep::kNoScene) engine().scenes.UnloadSceneAsync(left);
    }
    const int entered = GameFlow::Of(current).buildIndex;
    if (entered != GameFlowStep::kNoScene) StartRoutine(LoadScene(entered));
}

heft::Routine SceneController::LoadScene(int buildIndex) {
    using Observer::EventDispatcherExtension;
    EventDispatcherExtension::PostEvent(this, EventID::OnShowLoading, MessageUILoading{true, 0});
    heft::SceneManager& scenes = engine().scenes;
    const auto load = scenes.LoadSceneAsync(buildIndex);
    if (!load) co_return; // no such scene: the scene manager said so
    while (!load->isDone())
        co_await heft::NextFrame{};
    co_await heft::WaitForSeconds{kWaitAfterLoad};
    // Activated before the hide post, so its listeners already find the new scene active.
    scenes.SetActiveScene(scenes.GetSceneByBuildIndex(buildIndex));
    EventDispatcherExtension::PostEvent(this, EventID::OnShowLoading, MessageUILoading{false, 0});
}
