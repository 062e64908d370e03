/*
 * Runs the end of a hole level from one event to the exit. OnShowUiTimeup either shows the banner
 * and starts Leave, or calls Open, whose CountdownStep restarts itself each second until time
 * reaches 0 and then also starts Leave. The two buttons cut in through countdownStep, the handle
 * of the step now waiting: BtnNoThank leaves at once, while BtnRevive hands seconds back by event
 * and hides the screen. Start must have run before the event arrives, or popup is still null and
 * nothing is shown.
 */
#include "game/screens/UITimeUp.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioTuning.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenCalls.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticManager.h"

#include <nlohmann/json.hpp>
#include <string>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void UITimeUp::Start() {
    popup = gameObject().GetComponent<BaseUI>();
}

void UITimeUp::OnEnable() {
    // OnDisable must name the same event, object and method for the removal to match this
    // registration.
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUiTimeup,
                                               Callback::Of(this, &UITimeUp::OnShowUiTimeup));
    // The provider holds a bare this, so OnDisable has to remove it before the object can go away.
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void UITimeUp::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnShowUiTimeup,
                                               Callback::Of(this, &UITimeUp::OnShowUiTimeup));
    engine().RemoveDumpProviders(this);
}

void UITimeUp::OnShowUiTimeup(bool cleared) {
    // No interstitial while the stored level is 0. The callback is null: nothing below waits for
    // the ad.
    if (PlayerPrefSave::LevelCurrent() >= 1 && AdvertManager::instance)
        AdvertManager::instance->ShowInter("time up", nullptr);
    isEnoughWeight = cleared;
    // An earlier opening may have left either one active (a revive hides only the popup), so both
    // go off before one is chosen.
    if (objTitleTimeUp) objTitleTimeUp->SetActive(false);
    if (objPopupTimeUp) objPopupTimeUp->SetActive(false);
    if (!isEnoughWeight) {
        if (objPopupTimeUp) objPopupTimeUp->SetActive(true);
        ScreenCalls::PlaySound(AudioTuning::kTimeUp);
        Open();
        return;
    }
    SetTitle("WELL DONE");
    ScreenCalls::PlaySound(AudioTuning::kWellDone);
    if (popup) popup->ShowPopup(true);
    if (objTitleTimeUp) objTitleTimeUp->SetActive(true);
    StartRoutine(Leave());
}

void UITimeUp::Open() {
    if (popup) popup->ShowPopup(true);
    // The step waits kStep before it touches time, so setting time after starting it is in order.
    countdownStep = StartRoutine(CountdownStep());
    time = kCountdown;
    // The cast gives "5"; to_string on the float would give "5.000000".
    if (txtTime) txtTime->SetText(std::to_string(static_cast<int>(time)));
    if (imgFill) {
        imgFill->fillAmount = 1;
        heft::Tweens::Fill(*imgFill, 0, time).SetEase(heft::Ease::Linear);
    }
}

heft::Routine UITimeUp::CountdownStep() {
    co_await heft::WaitForSeconds{kStep};
    // From 5 the steps leave 4, 3, 2, 1 and 0, so the fifth one falls through to the title.
    time -= 1;
    if (txtTime) txtTime->SetText(std::to_string(static_cast<int>(time)));
    if (time > 0) {
        // The handle must follow the chain: the buttons stop whatever countdownStep holds, and an
        // old handle would let the countdown run on.
        countdownStep = StartRoutine(CountdownStep()); // the next step is a routine of its own
        co_return;
    }
    SetTitle("TIME UP");
    if (popup) popup->ShowPopup(true);
    if (objPopupTimeUp) objPopupTimeUp->SetActive(false);
    if (objTitleTimeUp) objTitleTimeUp->SetActive(true);
    StartRoutine(Leave());
}

heft::Routine UITimeUp::Leave() {
    co_await heft::WaitForSeconds{kLeaveDelay};
    GameStateManager::EnterAfterResult(GameState::SceneAttackHole);
    if (popup) popup->HidePopup(true);
}

void UITimeUp::BtnRevive() {
    AdvertManager* ads = AdvertManager::instance;
    // Stopped before the ad is asked for, or time could reach 0 and leave the level while the ad
    // plays.
    if (ads && ads->reward && ads->reward->CheckAdsAvailable()) StopRoutine(countdownStep);
    if (ads)
        ads->ShowReward(
            [this] {
                EventDispatcherExtension::PostEvent(this, EventID::OnAdsTime, kReviveTime);
                if (popup) popup->HidePopup(true);
            },
            [] { ScreenCalls::ShowNoti(ScreenCalls::kAdsNotAvailable); }, "Revive");
    AnalyticManager::LogEventBtnAdsTimeOut();
}

void UITimeUp::BtnNoThank() {
    // Without this a step still waiting could reach 0 and enter the next state a second time
    // through Leave.
    StopRoutine(countdownStep);
    GameStateManager::EnterAfterResult(GameState::SceneAttackHole);
    if (popup) popup->HidePopup(true);
}

heft::Label* UITimeUp::TitleLabel() const {
    // A missing banner or label gives null, which SetTitle skips and DumpState writes as a JSON
    // null.
    if (!objTitleTimeUp || objTitleTimeUp->transform.ChildCount() == 0) return nullptr;
    return objTitleTimeUp->transform.GetChild(0)->gameObject().GetComponent<heft::Label>();
}

void UITimeUp::SetTitle(const char* title) {
    if (heft::Label* label = TitleLabel()) label->SetText(title);
}

void UITimeUp::DumpState(nlohmann::json& game) const {
    const heft::Label* title = TitleLabel();
    // A cleared map never touches countdown or time, so they still show the last offer's values,
    // or the initial ones.
    game["timeUp"] = {{"title", title ? nlohmann::json(title->text) : nlohmann::json()},
                      {"titleShown", objTitleTimeUp && objTitleTimeUp->activeSelf()},
                      {"reviveShown", objPopupTimeUp && objPopupTimeUp->activeSelf()},
                      {"countdown", txtTime ? nlohmann::json(txtTime->text) : nlohmann::json()},
                      {"time", time}};
}
