/*
 * Turns slap status events into timed presses: a ready event records the start time and draws a
 * delay from the aim, and Update presses once that delay is nearly over, then lifts on a later
 * frame. Update also schedules the quit after payment.
 */
#include "game/bots/DuelBot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/EventDispatcher.h"
#include "game/screens/UIController.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/UIMinigameSlap.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void DuelBot::Start() {
    if (UIController::instance)
        endGame_ = UIController::instance->gameObject().GetComponentInChildren<UIEndGame>(true);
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
    tapAfter_ = aim.TapTime(engine().automationRandom);
}

bool DuelBot::SlapDue() const {
    // With a start of 10.0, a delay of 0.5 and frames of 0.02 s, the press falls due at about
    // 10.48, so the lift lands near 10.5.
    const double clickAt = heft::Time::GameTime() + heft::Time::DeltaTime(); // the lift, a frame on
    return clickAt - sweepStart_ >= tapAfter_;
}

void DuelBot::Update() {
    if (finger_.Lift(engine())) return;
    // quitting_ keeps later frames from scheduling a second quit.
    if (endGame_ && endGame_->Paid() && quitAfterDuel && !quitting_) {
        quitting_ = true;
        Invoke(&DuelBot::Quit, kQuitDelay);
    }
    // A press that fails leaves aiming_ set, so it is tried again next frame.
    if (aiming_ && SlapDue() && finger_.Press(engine(), UIMinigameSlap::kSlapControl)) aiming_ = false;
}

void DuelBot::Quit() {
    engine().RequestQuit(0);
}
