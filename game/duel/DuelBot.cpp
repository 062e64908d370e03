/*
 * Turns the duel's state into queued touches, at most one finger event a frame. The slap status
 * event arms the power bar and starts its clock; the per-frame step first lifts a finger that is
 * down, then taps the bar when due, and otherwise asks which screen control is wanted and taps it
 * once that answer has held long enough. The bar runs on game time and the screens on real time,
 * so their timestamps must not be mixed.
 */
#include "game/duel/DuelBot.h"

#include "engine/core/AutomationServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/EventDispatcher.h"
#include "game/screens/BaseUI.h"
#include "game/screens/UIController.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/UINewWeight.h"
#include "game/services/AdvertManager.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

namespace {

bool Shown(const heft::Behaviour* screen) {
    const BaseUI* ui = screen ? screen->gameObject().GetComponent<BaseUI>() : nullptr;
    return ui && ui->IsShown();
}

} // namespace

void DuelBot::Start() {
    if (!UIController::instance) return;
    heft::GameObject& canvas = UIController::instance->gameObject();
    endGame_ = canvas.GetComponentInChildren<UIEndGame>(true);
    newWeight_ = canvas.GetComponentInChildren<UINewWeight>(true);
}

void DuelBot::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnUpdateUISlap,
                                               Callback::Of(this, &DuelBot::OnUpdateUISlap));
}

void DuelBot::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnUpdateUISlap,
                                               Callback::Of(this, &DuelBot::OnUpdateUISlap));
}

void DuelBot::OnUpdateUISlap(StatusSlap status) {
    aiming_ = status == StatusSlap::PlayerReadySlap;
    if (!aiming_) return;
    sweepStart_ = heft::Time::GameTime();
    tapAfter_ = aim.TapTime(engine().random);
}

bool DuelBot::SlapDue() const {
    const double clickAt = heft::Time::GameTime() + heft::Time::DeltaTime(); // the lift, a frame on
    // With tapAfter_ at 0.50 and frames of 0.02 s, the finger goes down on the first frame at 0.48
    // s or later into the sweep, and the lift lands near 0.50.
    return clickAt - sweepStart_ >= tapAfter_;
}

std::string DuelBot::Wanted() {
    const AdvertManager* ads = AdvertManager::instance;
    // Tested before the end screen so that the reset below cannot run while the ad shows:
    // choiceMade_ and adTried_ survive it.
    if (ads && ads->reward && ads->reward->state() == AdvertReward::State::Showing) return "AdClose";
    if (Shown(newWeight_)) return "OnClosePopup";
    if (!endGame_ || endGame_->Paid() || !Shown(endGame_)) {
        choiceMade_ = adTried_ = false;
        return "";
    }
    if (!choiceMade_) {
        // Drawn once per showing; a fresh draw each frame would end up choosing the ad nearly
        // every time.
        choiceMade_ = true;
        choseAd_ = engine().random.Value() < kAdShare;
    }
    if (choseAd_ && !adTried_) return "btnReward";
    // If the ad was closed at 10.0 and nothing is paid, this yields no control until 11.5; the
    // glance then puts the no-thanks tap at about 12.1.
    if (adTried_ && heft::Time::RealTime() - lastAdTap_ < kAdPatience) return "";
    return "btnNothank";
}

void DuelBot::Update() {
    // Ends the frame after the lift, so a new press cannot move fingerAt_ before the old one is
    // released.
    if (lifting_) {
        if (heft::Input* input = engine().GetSystem<heft::Input>()) input->QueueUp(fingerAt_);
        lifting_ = false;
        return;
    }
    if (endGame_ && endGame_->Paid() && quitAfterDuel && !quitting_) {
        quitting_ = true;
        Invoke(&DuelBot::Quit, kQuitDelay);
    }
    if (aiming_ && SlapDue()) {
        aiming_ = false;
        Tap("BtnSlap");
        return;
    }
    const double now = heft::Time::RealTime();
    const std::string wanted = Wanted();
    if (wanted != wanted_) {
        wanted_ = wanted;
        seenSince_ = now;
    }
    if (wanted_.empty() || now - seenSince_ < kGlance) return;
    if (wanted_ == "btnReward") adTried_ = true;
    if (wanted_ == "btnReward" || wanted_ == "AdClose") lastAdTap_ = now;
    Tap(wanted_);
    seenSince_ = now; // the next tap of the same control waits another glance
}

void DuelBot::Tap(const std::string& control) {
    heft::Input* input = engine().GetSystem<heft::Input>();
    const heft::ControlLocator* locator = engine().GetSystem<heft::ControlLocator>();
    if (!input || !locator) return;
    const auto at = locator->LocateControl(control);
    if (!at) return;
    fingerAt_ = locator->CanvasToScreen(*at);
    input->QueueDown(fingerAt_);
    lifting_ = true;
}

void DuelBot::Quit() {
    engine().RequestQuit(0);
}
