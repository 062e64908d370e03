#pragma once
// Holds the current and the last game state and tells subscribers whenever a state is
// entered. Lives in the persistent scene; enters its first state (the hole game, or the duel
// of the duel entrance) three seconds after start.
//
// Entering a state never checks that it differs from the current one: re-entering notifies
// again with current = last. Subscribing replaces the subscriber list as a whole, so a
// notification in progress calls the subscribers of the moment it began.

#include "engine/core/Component.h"
#include "game/core/Delegate.h"
#include "game/core/GameFlow.h"
#include "game/core/GameState.h"
#include "game/core/Payload.h"

#include <memory>
#include <vector>

class GameStateManager : public heft::Behaviour {
public:
    // (current, last, data); every caller passes null data.
    using StateDelegate = Observer::Delegate<GameState, GameState, const Observer::Payload&>;

    // The subscriber list of state changes (a static event).
    class StateChangedEvent {
    public:
        void Subscribe(const StateDelegate& subscriber);
        // Removes the last subscription equal to `subscriber`.
        void Unsubscribe(const StateDelegate& subscriber);
        void Notify(GameState current, GameState last, const Observer::Payload& data) const;
        std::size_t Count() const;

    private:
        using List = std::vector<StateDelegate>;
        const List& Subscribers() const;
        // Copy on write: a notification holds the list it started with. Subscribers leave in
        // their OnDisable, which also runs when an engine shuts down.
        std::shared_ptr<const List> list_;
    };

    static GameStateManager* Instance; // set in Awake, cleared in OnDestroy
    static StateChangedEvent OnStateChanged;

    GameState lastState = GameState::None; // None until the second change
    // The state entered three seconds after start: the hole game, or the duel for --duel-power.
    GameState firstState = GameFlow::kFirstState;
    GameState currentState = GameState::None; // None until the first change

    static GameState LastState();
    static GameState CurrentState();
    static void SceneMainUI(const Observer::Payload& data = {});
    static void SceneAttackHole(const Observer::Payload& data = {});
    static void SceneSlap(const Observer::Payload& data = {});
    // Enters what follows the result of `finished`'s game in the flow (GameFlow.h): the duel after
    // the hole game, the next hole game after the duel.
    static void EnterAfterResult(GameState finished);
    // Enters what follows a bonus level's payout, which ends `finished`'s game: the next hole game.
    static void EnterAfterBonus(GameState finished);

    // Enters firstState; called three seconds after start.
    void DelayLoadScene();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void Enter(GameState state, const Observer::Payload& data);
    static void EnterNext(GameState finished, GameState next);
};
