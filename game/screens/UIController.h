#pragma once
// The holder of the top-level screens and the keeper of the money and gem counters: every
// change of money or gems during play goes through OnChangeMoney / OnChangeGem, which keep the
// stored amounts at 0 or above and write the counters of the main overlay. Sits on the root of
// the persistent canvas (the canvas the screens are drawn on), in the persistent scene. On its
// first frame it pays a duel's reward the last run left owed (PlayerPrefSave::RewardPending:
// it ended on the end screen before the reward was taken), through OnChangeMoney.

#include "engine/core/Component.h"
#include "game/core/GameState.h"
#include "game/core/MoneyLedger.h"
#include "game/core/Payload.h"

namespace heft {
class Canvas;
class Transform;
} // namespace heft
class UIMain;
class UIMiniGameAttackHole;

class UIController : public heft::Behaviour {
public:
    static UIController* instance; // set in Awake, cleared in OnDestroy

    heft::Canvas* canvas = nullptr; // the screens' canvas: world positions convert to it
    ::UIMain* UIMain = nullptr;     // the main overlay, whose money and gem labels this writes
    // The hole game's screen, whose StartGame the hole game manager calls when play starts.
    ::UIMiniGameAttackHole* UIMiniGameAttackHole = nullptr;
    heft::Transform* effectLayer = nullptr; // full-screen: the floating texts and flying coins

    // Adds a signed amount to the stored money (never below 0), books it with its cause in the
    // money ledger, shows it and posts OnChangeMoney.
    void OnChangeMoney(double _money, const MoneyCause& cause);
    // The same for gems; posts nothing.
    void OnChangeGem(double _gem);
    // A test aid: with the data manager's test switch on, 10000 money and 10000 gems.
    void AddMoney();
    // Pays a reward left owed as a "reward" and clears it, in one save (so never twice).
    void PayRewardPending();

    // Each entry into the hole game opens a new level play in the money ledger.
    void GameStateManager_OnStateChanged(GameState current, GameState last, const Observer::Payload& data);
    // Registered like every screen's listeners; the controller has nothing to do on it.
    void OnAnimationEndLoading();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};
