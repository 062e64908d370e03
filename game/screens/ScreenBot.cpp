#include "game/screens/ScreenBot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/screens/BaseUI.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIBonusLevel.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/UINewWeight.h"
#include "game/services/AdvertManager.h"

namespace {

bool Shown(const heft::Behaviour* screen) {
    const BaseUI* ui = screen ? screen->gameObject().GetComponent<BaseUI>() : nullptr;
    return ui && ui->IsShown();
}

} // namespace

std::string ScreenBot::Wanted() {
    const AdvertManager* ads = AdvertManager::instance;
    if (ads && ads->reward && ads->reward->state() == AdvertReward::State::Showing) return "AdClose";
    if (Tutorial::instance && Tutorial::instance->temp) return Tutorial::instance->temp->name;
    if (bonus && bonus->popup && bonus->popup->IsShown() && bonus->btnNextStage &&
        bonus->btnNextStage->interactable)
        return "ButtonNextStage";
    if (Shown(newWeight)) return "OnClosePopup";
    return EndGameChoice();
}

std::string ScreenBot::EndGameChoice() {
    if (!endGame || endGame->Paid() || !Shown(endGame)) {
        choiceMade_ = adTried_ = false;
        return "";
    }
    if (!choiceMade_) {
        choiceMade_ = true;
        choseAd_ = engine().random.Value() < kAdShare;
    }
    if (choseAd_ && !adTried_) return "btnReward";
    if (adTried_ && heft::Time::RealTime() - lastAdTap_ < kAdPatience) return "";
    return "btnNothank";
}

void ScreenBot::Update() {
    if (finger_.Lift(engine())) return;
    const double now = heft::Time::RealTime();
    const std::string wanted = Wanted();
    if (wanted != wanted_) {
        wanted_ = wanted;
        seenSince_ = now;
    }
    if (wanted_.empty() || now - seenSince_ < kGlance || now < nextTap_) return;
    if (!finger_.Press(engine(), wanted_)) return;
    nextTap_ = now + kRetry;
    if (wanted_ == "btnReward") adTried_ = true;
    if (wanted_ == "btnReward" || wanted_ == "AdClose") lastAdTap_ = now;
}
