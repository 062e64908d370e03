/*
 * Keeps the one current game state and tells subscribers of each change at once, inside the call
 * that enters the state. The static entry points go through Enter, which works on the manager that
 * Awake put in Instance; with none present they log an error and change nothing. What follows a
 * finished game is looked up in GameFlow, so the order of the games is not decided here. The
 * subscriber list is static and does not go away with a manager, so whoever subscribes has to
 * leave it again.
 */
#include "game/core/GameStateManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {
constexpr float kFirstStateDelay = 3.0f; // seconds from the first frame to the hole game
}

GameStateManager* GameStateManager::Instance = nullptr;
GameStateManager::StateChangedEvent GameStateManager::OnStateChanged;

// --- The subscriber list ---

const GameStateManager::StateChangedEvent::List& GameStateManager::StateChangedEvent::Subscribers() const {
    // Stands in while list_ is still null, so callers get a valid reference before the first
    // subscription.
    static const List empty;
    return list_ ? *list_ : empty;
}

void GameStateManager::StateChangedEvent::Subscribe(const StateDelegate& subscriber) {
    auto next = std::make_shared<List>(Subscribers());
    next->push_back(subscriber);
    list_ = std::move(next);
}

void GameStateManager::StateChangedEvent::Unsubscribe(const StateDelegate& subscriber) {
    const List& now = Subscribers();
    const auto last = std::find(now.rbegin(), now.rend(), subscriber);
    if (last == now.rend()) return;
    auto next = std::make_shared<List>(now);
    // Turns the reverse position into an index: in [A, B, A, C] the search from the back stops at
    // the second A, its distance to rend() is 3, so index 2 is erased and the first A stays.
    next->erase(next->begin() + (std::distance(last, now.rend()) - 1));
    list_ = std::move(next);
}

void GameStateManager::StateChangedEvent::Notify(GameState current, GameState last,
                                                 const Observer::Payload& data) const {
    const std::shared_ptr<const List> held = list_; // survives subscription changes meanwhile
    if (!held) return;
    for (const StateDelegate& subscriber : *held)
        subscriber(current, last, data);
}

std::size_t GameStateManager::StateChangedEvent::Count() const {
    return Subscribers().size();
}

// --- The manager ---

GameState GameStateManager::LastState() {
    return Instance ? Instance->lastState : GameState::None;
}

GameState GameStateManager::CurrentState() {
    return Instance ? Instance->currentState : GameState::None;
}

void GameStateManager::SceneMainUI(const Observer::Payload& data) {
    Enter(GameState::SceneMainUI, data);
}

void GameStateManager::SceneAttackHole(const Observer::Payload& data) {
    Enter(GameState::SceneAttackHole, data);
}

void GameStateManager::SceneSlap(const Observer::Payload& data) {
    Enter(GameState::SceneSlap, data);
}

void GameStateManager::EnterAfterResult(GameState finished) {
    EnterNext(finished, GameFlow::Of(finished).afterResult);
}

void GameStateManager::EnterAfterBonus(GameState finished) {
    EnterNext(finished, GameFlow::Of(finished).afterBonus);
}

void GameStateManager::EnterNext(GameState finished, GameState next) {
    if (next == GameState::None) {
        heft::Log::Error("nothing follows {} in the game's flow", GameStateName(finished));
        return;
    }
    Enter(next, nullptr);
}

void GameStateManager::Enter(GameState state, const Observer::Payload& data) {
    GameStateManager* manager = Instance;
    if (!manager) {
        heft::Log::Error("cannot enter {}: there is no game state manager", GameStateName(state));
        return;
    }
    // Both fields change before Notify, so a subscriber that calls CurrentState() already sees the
    // new state. Entering SceneAttackHole and then SceneSlap from the start reports last as None,
    // then as SceneAttackHole.
    manager->lastState = manager->currentState;
    manager->currentState = state;
    OnStateChanged.Notify(manager->currentState, manager->lastState, data);
}

void GameStateManager::DelayLoadScene() {
    Enter(firstState, nullptr);
}

void GameStateManager::Awake() {
    Instance = this;
}

void GameStateManager::OnEnable() {
    // The lambda captures this, so the provider must not outlive the manager; OnDisable removes
    // it.
    engine().AddDumpProvider(this, [this](nlohmann::json& game) {
        game["state"] = GameStateName(currentState);
        game["lastState"] = GameStateName(lastState);
    });
}

void GameStateManager::Start() {
    Invoke(&GameStateManager::DelayLoadScene, kFirstStateDelay);
}

void GameStateManager::OnDisable() {
    engine().RemoveDumpProviders(this);
}

void GameStateManager::OnDestroy() {
    // Another manager may have run Awake since and taken Instance over; that one must stay
    // reachable.
    if (Instance == this) Instance = nullptr;
}
