/*
 * Runs the end of a duel from its result to the next hole game. The result event opens the popup,
 * which reads the muscle share and the payout before it changes the saved level or attempt, then
 * sets the needle swinging; each needle step rewrites the ad's reward. Both buttons lead to one
 * payment, guarded by a flag that each opening clears, and the payment sets off the delayed
 * return.
 */
#include "game/screens/UIEndGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioTuning.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/duel/RewardDial.h"
#include "game/effects/EffectManager.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenCalls.h"
#include "game/screens/UIController.h"
#include "game/screens/UIMain.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

// The share is already in percent, so it is only rounded: 62.5 gives "62%" and 63.5 gives "64%"
// under the default rounding mode.
std::string UIEndGame::MuscleLine(float share) {
    const auto percent = static_cast<long long>(std::nearbyint(share)); // halves to even
    return "MUSCLE POWER: <color=yellow>" + std::to_string(percent) + "%";
}

// NO THANKS pays without stopping the needle, so it still swings until the popup's hide event ends
// the tween here.
void UIEndGame::Start() {
    popup = gameObject().GetComponent<BaseUI>();
    if (popup) popup->eventHide.AddListener([this] { StopNeedle(); });
}

void UIEndGame::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUIEndGameSlap,
                                               Callback::Of(this, &UIEndGame::OnShowUIEndGameSlap));
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

// Undoes both registrations of OnEnable: the listener and the dump provider both refer to this
// object, so neither may stay behind once it is disabled.
void UIEndGame::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnShowUIEndGameSlap,
                                               Callback::Of(this, &UIEndGame::OnShowUIEndGameSlap));
    engine().RemoveDumpProviders(this);
}

void UIEndGame::OnShowUIEndGameSlap(bool win) {
    if (AdvertManager::instance) AdvertManager::instance->ShowInter("end slap", {});
    isWin = win;
    OpenPopup();
}

void UIEndGame::OpenPopup() {
    if (popup) popup->ShowPopup(true);
    DataManager* data = DataManager::instance;
    txtTitle->SetText(isWin ? "YOU WIN!" : "YOU LOSE");
    txtDamage->SetText(MuscleLine(data ? data->PowerShare() : 0.0f)); // the level not yet advanced
    paid_ = false;
    paidAmount_ = 0;
    SetButtons(true);

    // Without a data manager the reward is 0: the screen still opens and both buttons pay 0, but
    // the early return below skips the level, the attempt and the owed reward.
    reward = data ? data->Payout() : 0.0f;
    txtRewardOrigin->SetText(CurrencyManager::Convert(reward));
    // The swing loops without end, so one left from an earlier opening would keep writing the
    // angle beside the new one. It is found by its target, the arrow's transform.
    heft::Tweens::Kill(engine(), &objArrow->transform());
    SetNeedle(RewardDial::kEnd); // after the reward: the ad's reward reads right from the start
    heft::Tweens::To<float>(
        engine(), [this] { return needleAngle_; }, [this](float angle) { SetNeedle(angle); },
        -RewardDial::kEnd, RewardDial::kSweepSeconds, &objArrow->transform())
        .SetEase(heft::Ease::Linear)
        .SetLoops(-1, heft::LoopType::Yoyo)
        .SetLink(objArrow->gameObject());

    if (!data) return;
    // Win or loss, only the base reward is owed; the multiplied one is due only once an ad
    // completes.
    PlayerPrefSave::RewardPending(reward); // owed from this save on, the advance's
    if (isWin) {
        data->AdvanceLevelAfterWin(DataManager::AttemptAfterWin::Restart);
        AnalyticManager::LogEventWinSlap();
    } else {
        PlayerPrefSave::Attempt(PlayerPrefSave::Attempt() + 1);
        AnalyticManager::LogEventLoseSlap();
    }
}

// The needle and what it reads: the ad's reward follows it on every step of the swing.
void UIEndGame::SetNeedle(float angle) {
    needleAngle_ = angle;
    objArrow->transform().SetLocalEulerAngles(heft::Vec3(0, 0, angle));
    // With a reward of 200 and a multiplier of 2, the ad button offers 400, and pays 400 if the
    // needle stops there.
    rewardVideo = reward * RewardDial::MultiplierAt(angle);
    txtReward->SetText(CurrencyManager::Convert(rewardVideo));
}

void UIEndGame::StopNeedle() {
    if (objArrow) heft::Tweens::Kill(engine(), &objArrow->transform());
}

void UIEndGame::btnNothank() {
    if (paid_) return;
    Pay(reward);
}

void UIEndGame::btnReward() {
    if (paid_) return;
    // Runs once the ad completes. It checks the flag again because NO THANKS may have paid since
    // this button was pressed.
    const auto complete = [this] {
        if (paid_) return;
        StopNeedle(); // the reward stays what the needle read
        Pay(rewardVideo);
    };
    const auto fail = [] { ScreenCalls::ShowNoti(ScreenCalls::kAdsNotAvailable); };
    if (AdvertManager::instance)
        AdvertManager::instance->ShowReward(complete, fail, "reward end game");
    else
        fail();
    AnalyticManager::LogEventBtnAdsRewardEndGame();
}

void UIEndGame::Pay(float amount) {
    // Set before the rest, since both button handlers and the ad's completion test it to keep a
    // second payment out.
    paid_ = true;
    paidAmount_ = amount;
    SetButtons(false);
    UIController* screens = UIController::instance;
    // The coins are only for show: if any piece they need is missing they are skipped and the
    // payment goes on. Their start is the coin picture's world position, converted into the text
    // layer's own space.
    if (fxMoney && EffectManager::instance && screens && screens->UIMain && screens->UIMain->ObjMoney &&
        EffectManager::instance->textLayer) {
        const heft::Vec3 from =
            EffectManager::instance->textLayer->InverseTransformPoint(fxMoney->transform.Position());
        EffectManager::instance->SpawnCoinFly(heft::Vec2(from), screens->UIMain->ObjMoney->transform);
    }
    Invoke(&UIEndGame::DelayLoadScene, kReturnDelay);
    if (screens) screens->OnChangeMoney(amount, {"reward", 0});
    PlayerPrefSave::RewardPending(0); // paid, in the save that books the money
    ScreenCalls::PlaySound(AudioTuning::kReward);
}

void UIEndGame::SetButtons(bool interactable) {
    buttonNoThank->interactable = interactable;
    buttonReward->interactable = interactable;
}

void UIEndGame::DelayLoadScene() {
    if (popup) popup->HidePopup(true);
    GameStateManager::EnterAfterResult(GameState::SceneSlap);
}

// After NO THANKS the angle and the ad's reward keep moving until the screen hides, while the paid
// amount stays at the base reward.
void UIEndGame::DumpState(nlohmann::json& game) const {
    game["endGame"] = {
        {"shown", popup && popup->IsShown()},
        {"reward", reward},
        {"rewardVideo", rewardVideo},
        {"angle", needleAngle_},
        {"multiplier", RewardDial::MultiplierAt(needleAngle_)},
        {"paid", paid_},
        {"paidAmount", paidAmount_},
    };
}
