/*
 * Holds the one route by which these screens change money and gems: each change is stored in the
 * profile, held at zero or above, then written to the counter. Start settles a reward left from
 * the last run and fills both counters. Money changes also go to the ledger and are announced by
 * an event; gem changes are not. State changes that begin level play are passed to the ledger too.
 */
#include "game/screens/UIController.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DataManager.h"
#include "game/core/DecimalText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameFlow.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/UIMain.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

UIController* UIController::instance = nullptr;

namespace {
constexpr double kTestAmount = 10000; // money and gems AddMoney gives
}

void UIController::Awake() {
    instance = this;
}

void UIController::OnEnable() {
    GameStateManager::OnStateChanged.Subscribe(
        GameStateManager::StateDelegate::Of(this, &UIController::GameStateManager_OnStateChanged));
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &UIController::OnAnimationEndLoading));
}

void UIController::Start() {
    // Paid before the counters are filled, so the first figures already include it.
    PayRewardPending();
    // A change of zero leaves the balance alone but still writes the counter's text and posts the
    // event.
    OnChangeMoney(0, {"show"});
    OnChangeGem(0);
}

void UIController::PayRewardPending() {
    const double owed = PlayerPrefSave::RewardPending();
    if (owed > 0) {
        heft::Log::Info("profile: the last run ended on the duel's end screen before its reward was taken; "
                        "paying it now: {}",
                        DecimalText::Format(owed));
        OnChangeMoney(owed, {"reward", 0});
    }
    // Cleared once paid, so the next start does not pay the same reward again.
    PlayerPrefSave::RewardPending(0);
}

void UIController::OnDisable() {
    GameStateManager::OnStateChanged.Unsubscribe(
        GameStateManager::StateDelegate::Of(this, &UIController::GameStateManager_OnStateChanged));
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &UIController::OnAnimationEndLoading));
}

void UIController::OnDestroy() {
    // A newer controller may already have taken the pointer in its Awake; the check keeps this one
    // from clearing it.
    if (instance == this) instance = nullptr;
}

void UIController::GameStateManager_OnStateChanged(GameState current, GameState, const Observer::Payload&) {
    if (GameFlow::Of(current).beginsLevelPlay) MoneyLedger::Of(engine()).BeginPlay();
}

void UIController::OnAnimationEndLoading() {}

void UIController::OnChangeMoney(double _money, const MoneyCause& cause) {
    PlayerPrefSave::Money(PlayerPrefSave::Money() + _money);
    // A cost above the balance empties it: 300 with a change of -500 gives -200, stored as 0. The
    // ledger line below then gets the full -500 along with the balance of 0.
    if (PlayerPrefSave::Money() < 0) PlayerPrefSave::Money(0);
    MoneyLedger::Of(engine()).Record(cause, _money, PlayerPrefSave::Money());
    if (UIMain && UIMain->txtMoney)
        UIMain->txtMoney->SetText(CurrencyManager::Convert(PlayerPrefSave::Money()));
    // Posted last, so a listener that reads the profile finds the new balance.
    EventDispatcherExtension::PostEvent(this, EventID::OnChangeMoney);
}

void UIController::OnChangeGem(double _gem) {
    PlayerPrefSave::Gem(PlayerPrefSave::Gem() + _gem);
    if (PlayerPrefSave::Gem() < 0) PlayerPrefSave::Gem(0);
    if (UIMain && UIMain->txtGem) UIMain->txtGem->SetText(CurrencyManager::Convert(PlayerPrefSave::Gem()));
}

void UIController::AddMoney() {
    if (!DataManager::instance || !DataManager::instance->isTest) return;
    OnChangeMoney(kTestAmount, {"test"});
    OnChangeGem(kTestAmount);
}
