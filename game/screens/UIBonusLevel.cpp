/*
 * Opens the bonus popup on its event, works out the reward and keeps it until the claim button is
 * pressed. The press advances the level, pays the stored sum and schedules the change of state,
 * which hides the popup and enters the hole game. Listening follows enable and disable, while the
 * popup and the button's handler are bound once in Start.
 */
#include "game/screens/UIBonusLevel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioTuning.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenCalls.h"
#include "game/screens/UIController.h"
#include "game/services/AdvertManager.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void UIBonusLevel::Start() {
    popup = gameObject().GetComponent<BaseUI>();
    if (btnNextStage) btnNextStage->onClick.AddListener([this] { ButtonNextStage(); });
}

void UIBonusLevel::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUIBonus,
                                               Callback::Of(this, &UIBonusLevel::OnShowUIBonus));
}

void UIBonusLevel::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnShowUIBonus,
                                               Callback::Of(this, &UIBonusLevel::OnShowUIBonus));
}

void UIBonusLevel::OnShowUIBonus() {
    if (AdvertManager::instance) AdvertManager::instance->ShowInter("bonus level", nullptr);
    if (popup) popup->ShowPopup(true);
    // The last claim left the button off, so each opening has to turn it on again.
    if (btnNextStage) btnNextStage->interactable = true;
    const DataManager* data = DataManager::instance;
    if (!data) return;
    reward = data->Payout();
    if (txtReward) txtReward->SetText("+" + CurrencyManager::Convert(reward));
}

void UIBonusLevel::ButtonNextStage() {
    // The reward was fixed when the popup opened, so advancing the level first does not alter the
    // sum paid below.
    if (DataManager* data = DataManager::instance)
        data->AdvanceLevelAfterWin(DataManager::AttemptAfterWin::Restart);
    if (fxMoney) fxMoney->SetActive(true);
    if (btnNextStage) btnNextStage->interactable = false;
    Invoke(&UIBonusLevel::DelayLoadScene, kLoadDelay);
    // Money is added at the press, not after the delay, so the counter changes while the popup is
    // still up.
    if (UIController::instance) UIController::instance->OnChangeMoney(reward, {"bonus", 0});
    ScreenCalls::PlaySound(AudioTuning::kReward);
}

void UIBonusLevel::DelayLoadScene() {
    if (popup) popup->HidePopup(true);
    GameStateManager::EnterAfterBonus(GameState::SceneAttackHole);
}
