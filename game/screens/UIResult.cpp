/*
 * Presents a result with its reward, pays it and leaves the screen. OnShowUIResult resets the
 * screen, fills the win or lose side and, on a win, advances the level; the popup follows after
 * kShowDelay. From there both choices lead through Pay to BackToTrain: the plain one at once, the
 * ad one after the ad completes and a further delay. The paid_ flag keeps the two from both paying
 * for one result.
 */
#include "game/screens/UIResult.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/duel/MessageUiResult.h"
#include "game/duel/StatusAnimPlayerOnUi.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenCalls.h"
#include "game/screens/UIController.h"
#include "game/services/AdvertManager.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void UIResult::Start() {
    popup = gameObject().GetComponent<BaseUI>();
}

void UIResult::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUIResult,
                                               Callback::Of(this, &UIResult::OnShowUIResult));
}

void UIResult::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnShowUIResult,
                                               Callback::Of(this, &UIResult::OnShowUIResult));
}

void UIResult::OnShowUIResult(const MessageUiResult& message) {
    SetButtons(true);
    paid_ = false;
    // Both sides go off first, since the screen is reused and the last result's side may still be
    // on.
    objWin->SetActive(false);
    objLose->SetActive(false);
    isWin = message.isWin;
    const std::string rewardText = "+" + CurrencyManager::Convert(reward);
    if (isWin) {
        // The level moves on when the result arrives, not when the reward is taken.
        if (DataManager::instance)
            DataManager::instance->AdvanceLevelAfterWin(DataManager::AttemptAfterWin::CountOn,
                                                        DataManager::LevelAfterWin::Unbounded);
        EventDispatcherExtension::PostEvent(this, EventID::OnChangeAnimCharUi, StatusAnimPlayerOnUi::Happy);
        objWin->SetActive(true);
        txtRewardWin->SetText(rewardText);
    } else {
        EventDispatcherExtension::PostEvent(this, EventID::OnChangeAnimCharUi, StatusAnimPlayerOnUi::Sad);
        txtRewardLose->SetText(rewardText);
        objLose->SetActive(true);
    }
    Invoke(&UIResult::DelayShowPopup, kShowDelay);
}

void UIResult::DelayShowPopup() {
    heft::Log::Info("showpopup");
    if (popup) popup->ShowPopup(true);
    if (isWin && AdvertManager::instance) AdvertManager::instance->ShowInter("back to train", {});
}

void UIResult::BtnAds() {
    if (paid_) return;
    const auto complete = [this] {
        // Checked again because the buttons stay usable until Pay: the plain reward may have been
        // taken between the ad's request and its completion.
        if (paid_) return;
        Pay(reward * kAdTimes);
        Invoke(&UIResult::BackToTrain, kAdReturnDelay);
    };
    // A failed ad leaves paid_ false, so both choices remain open.
    const auto fail = [] { ScreenCalls::ShowNoti("Ad not available!"); };
    if (AdvertManager::instance)
        AdvertManager::instance->ShowReward(complete, fail, "reward win x5");
    else
        fail();
}

void UIResult::BtnNoThanks() {
    if (paid_) return;
    Pay(reward);
    BackToTrain();
}

// The flag goes up before the money moves, so a button handler reached during OnChangeMoney
// returns at once. The lock lasts until the next OnShowUIResult.
void UIResult::Pay(double amount) {
    paid_ = true;
    SetButtons(false);
    if (UIController::instance) UIController::instance->OnChangeMoney(amount, {"reward", 0});
}

void UIResult::BackToTrain() {
    if (popup) popup->HidePopup(true);
    GameStateManager::EnterAfterResult(GameState::SceneSlap);
}

// Covers the win and lose pairs alike, so the lock does not depend on which side is showing; all
// four pointers must be set.
void UIResult::SetButtons(bool interactable) {
    for (heft::Button* button : {btnAdsWin, btnAdsLose, btnNoThankWin, btnNoThankLose})
        button->interactable = interactable;
}
