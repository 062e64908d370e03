/*
 * Listens for the end of loading and shows the banner when the state is the hole game and the data
 * reports a bonus level. Showing is all it does; the popup closes itself.
 */
#include "game/screens/UIBonusStart.h"

#include "engine/core/GameObject.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/screens/BaseUI.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void UIBonusStart::Start() {
    popup = gameObject().GetComponent<BaseUI>();
}

void UIBonusStart::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &UIBonusStart::OnAnimationEndLoading));
}

void UIBonusStart::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &UIBonusStart::OnAnimationEndLoading));
}

void UIBonusStart::OnAnimationEndLoading() {
    const DataManager* data = DataManager::instance;
    // Loading also ends into other states and normal levels, so each condition must hold. The
    // popup is null until Start has run.
    if (!popup || !data || GameStateManager::CurrentState() != GameState::SceneAttackHole ||
        !data->IsBonusLevel())
        return;
    popup->ShowPopup(true);
}
