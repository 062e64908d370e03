/*
 * Each frame works out the one control worth pressing, and presses it once it has stayed the same
 * for a glance and the retry wait is over. Wanted() asks in order of priority and stops at the
 * first answer, so the helpers after it do not run and keep their flags: the end screen's choice
 * survives while the ad card is showing. Each helper draws its random choice once and forgets it
 * when it next runs and finds its screen gone.
 */
#include "game/screens/ScreenBot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/DataManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/BaseUI.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIBonusLevel.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/UIMiniGameAttackHole.h"
#include "game/screens/UINewWeight.h"
#include "game/screens/UITimeUp.h"
#include "game/services/AdvertManager.h"

#include <algorithm>
#include <iterator>

namespace {

// The visibility comes from the BaseUI on the screen's own object; a null screen or one without a
// BaseUI counts as hidden.
bool Shown(const heft::Behaviour* screen) {
    const BaseUI* ui = screen ? screen->gameObject().GetComponent<BaseUI>() : nullptr;
    return ui && ui->IsShown();
}

bool Shows(const heft::GameObject* object) {
    return object && object->activeInHierarchy();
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
    if (std::string upgrade = UpgradeToBuy(); !upgrade.empty()) return upgrade;
    if (std::string boost = BoostToTake(); !boost.empty()) return boost;
    if (std::string revive = ReviveToTake(); !revive.empty()) return revive;
    return EndGameChoice();
}

// With kAdShare 0.3, a draw of 0.2 asks for btnReward. Once that is tapped the answer is empty
// until 1.5 s after the last ad tap, then btnNothank. A draw of 0.5 gives btnNothank at once.
std::string ScreenBot::EndGameChoice() {
    if (!endGame || endGame->Paid() || !Shown(endGame)) {
        choiceMade_ = adTried_ = false;
        return "";
    }
    if (!choiceMade_) {
        choiceMade_ = true;
        choseAd_ = engine().automationRandom.Value() < kAdShare;
    }
    if (choseAd_ && !adTried_) return "btnReward";
    if (adTried_ && heft::Time::RealTime() - lastAdTap_ < kAdPatience) return "";
    return "btnNothank";
}

// Picks the cheapest affordable upgrade: `lowest` starts at the money held, so a dearer row cannot
// win, and on equal prices the later row does. With 100 in hand and prices of 80, 50 and 50 it
// returns ButtonMuscle.
std::string ScreenBot::UpgradeToBuy() const {
    if (!hud || !hud->popup || !hud->popup->IsShown() || !Shows(hud->groupBtnUpgrade) || !hud->dataManager)
        return "";
    const struct {
        const char* button;
        int level;
        const heft::GameObject* priceBadge; // shows while the money pays for it (not the ad's, not the max)
    } upgrades[] = {{"ButtonTimer", PlayerPrefSave::LevelTimer(), hud->objPriceTimer},
                    {"ButtonSize", PlayerPrefSave::LevelSize(), hud->objPriceSize},
                    {"ButtonMuscle", PlayerPrefSave::LevelPower(), hud->objPriceMuscle}};
    std::string cheapest;
    double lowest = PlayerPrefSave::Money();
    for (const auto& u : upgrades) {
        if (!Shows(u.priceBadge) || u.level >= hud->maxLevelUpgrade) continue;
        const double price = hud->dataManager->UpgradeRow(u.level).Price;
        if (price <= lowest) {
            lowest = price;
            cheapest = u.button;
        }
    }
    return cheapest;
}

// The wait of kBoostAfter runs from the first call that finds the group showing. Clearing boost_
// after a tap does not lead to a new draw, since boostDecided_ holds until the group is seen
// hidden.
std::string ScreenBot::BoostToTake() {
    if (!hud || !Shows(hud->groupBtnAds)) {
        boostDecided_ = false; // the next hole game decides again
        return "";
    }
    const double now = heft::Time::RealTime();
    if (!boostDecided_) {
        boostDecided_ = true;
        playSince_ = now;
        const char* const boosts[] = {"ButtonMagnet", "ButtonBoostSpeed", "ButtonAddTimer"};
        heft::Random& random = engine().automationRandom;
        boost_ = random.Value() < kBoostChance ? boosts[random.Range(0, 2)] : "";
    }
    const heft::GameObject* const buttons[] = {hud->btnMagnet, hud->btnSpeed, hud->btnTimer};
    const bool shown = std::any_of(std::begin(buttons), std::end(buttons), [this](const heft::GameObject* b) {
        return Shows(b) && b->name == boost_;
    });
    if (!shown) return "";
    return now - playSince_ >= kBoostAfter ? boost_ : "";
}

std::string ScreenBot::ReviveToTake() {
    if (!timeUp || !Shows(timeUp->objPopupTimeUp)) {
        reviveDecided_ = false;
        return "";
    }
    if (!reviveDecided_) {
        reviveDecided_ = true;
        revive_ = engine().automationRandom.Value() < kReviveChance;
    }
    return revive_ ? "BtnRevive" : "";
}

void ScreenBot::Update() {
    // A finger still down is lifted first, and that frame does nothing else.
    if (finger_.Lift(engine())) return;
    const double now = heft::Time::RealTime();
    const std::string wanted = Wanted();
    // A new control restarts the glance but not the retry wait. After a tap at 10.0, the same
    // control can be tapped again at 10.5, while one first seen at 10.1 waits until 10.7.
    if (wanted != wanted_) {
        wanted_ = wanted;
        seenSince_ = now;
    }
    if (wanted_.empty() || now - seenSince_ < kGlance || now < nextTap_) return;
    // A press that fails changes no state, so it is tried again next frame and the ad does not
    // count as asked for.
    if (!finger_.Press(engine(), wanted_)) return;
    nextTap_ = now + kRetry;
    if (wanted_ == "btnReward") adTried_ = true;
    // Closing the ad renews the patience, so the time spent watching it does not use that up.
    if (wanted_ == "btnReward" || wanted_ == "AdClose") lastAdTap_ = now;
    // A boost or a revive is tried once: an ad that fails leaves it for the player to skip.
    if (wanted_ == boost_) boost_.clear();
    if (wanted_ == "BtnRevive") revive_ = false;
}
