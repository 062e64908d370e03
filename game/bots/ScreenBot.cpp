/*
 * Decides which on-screen control a player would tap next and taps it through a ScreenFinger. Each
 * frame Update first finishes a tap in progress; otherwise it asks Wanted for a control name, and
 * presses it once that same name has been wanted long enough. Wanted tries the screens in a fixed
 * order and the first that answers wins. The end screen, boost and revive choices are random draws
 * kept in members, so polling every frame does not redraw them; hiding their screen resets them.
 */
#include "game/bots/ScreenBot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AdOverlay.h"
#include "engine/ui/Button.h"
#include "game/core/DataManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/BaseUI.h"
#include "game/screens/Boosts.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIBonusLevel.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/UIMiniGameAttackHole.h"
#include "game/screens/UINewWeight.h"
#include "game/screens/UITimeUp.h"
#include "game/screens/Upgrades.h"
#include "game/services/AdvertManager.h"

#include <algorithm>

namespace {

bool Shown(const heft::Behaviour* screen) {
    const BaseUI* ui = screen ? screen->gameObject().GetComponent<BaseUI>() : nullptr;
    return ui && ui->IsShown();
}

bool Shows(const heft::GameObject* object) {
    return object && object->activeInHierarchy();
}

} // namespace

// The order is the priority: an ad showing hides all later checks, so the choices below keep their
// state meanwhile. An empty name means wait, as when the tutorial runs without a copied button.
std::string ScreenBot::Wanted() {
    const AdvertManager* ads = AdvertManager::instance;
    if (ads && ads->reward && ads->reward->state() == AdvertReward::State::Showing)
        return heft::AdOverlay::kCloseControl;
    // The tutorial's hand points at each upgrade in turn: only its copies are pressed meanwhile.
    if (Tutorial::instance && Tutorial::instance->IsRunning())
        return Tutorial::instance->temp ? Tutorial::instance->temp->name : "";
    // Until the button is interactable this falls through to the checks below.
    if (bonus && bonus->popup && bonus->popup->IsShown() && bonus->btnNextStage &&
        bonus->btnNextStage->interactable)
        return UIBonusLevel::kNextStageControl;
    if (Shown(newWeight)) return UINewWeight::kCloseControl;
    if (std::string upgrade = UpgradeToBuy(); !upgrade.empty()) return upgrade;
    if (std::string boost = BoostToTake(); !boost.empty()) return boost;
    if (std::string revive = ReviveToTake(); !revive.empty()) return revive;
    return EndGameChoice();
}

std::string ScreenBot::EndGameChoice() {
    // Once paid or hidden, the choice is forgotten, so the next showing draws afresh.
    if (!endGame || endGame->Paid() || !Shown(endGame)) {
        choiceMade_ = adTried_ = false;
        return "";
    }
    if (!choiceMade_) {
        choiceMade_ = true;
        choseAd_ = engine().automationRandom.Value() < kAdShare;
    }
    if (choseAd_ && !adTried_) return UIEndGame::kRewardControl;
    // Ad tapped at 10 s and closed at 15 s: nothing is wanted until 16.5 s, then no-thanks, which
    // is pressed after its own glance, from 17.1 s.
    if (adTried_ && heft::Time::RealTime() - lastAdTap_ < kAdPatience) return "";
    return UIEndGame::kNoThanksControl;
}

std::string ScreenBot::UpgradeToBuy() const {
    if (unaided || !hud || !hud->popup || !hud->popup->IsShown() || !Shows(hud->groupBtnUpgrade) ||
        !hud->dataManager)
        return "";
    std::string cheapest;
    // Starting from the money makes one comparison test both affordability and cheapness. With 100
    // and prices 80, 120, 80 the third wins, since a tie goes to the later upgrade.
    double lowest = PlayerPrefSave::Money();
    for (const Upgrade& upgrade : kUpgrades) {
        // The price badge shows while the money pays for it (not the ad's, not the max).
        const int level = upgrade.read();
        if (!Shows(hud->*upgrade.objPrice) || level >= hud->maxLevelUpgrade) continue;
        const double price = hud->dataManager->UpgradeRow(level).Price;
        if (price <= lowest) {
            lowest = price;
            cheapest = upgrade.button;
        }
    }
    return cheapest;
}

std::string ScreenBot::BoostToTake() {
    if (unaided || !hud || !Shows(hud->groupBtnAds)) {
        boostDecided_ = false; // the next hole game decides again
        return "";
    }
    const double now = heft::Time::RealTime();
    if (!boostDecided_) {
        boostDecided_ = true;
        playSince_ = now;
        heft::Random& random = engine().automationRandom;
        const int last = static_cast<int>(kBoosts.size()) - 1;
        boost_ = random.Value() < kBoostChance
                     ? kBoosts[static_cast<std::size_t>(random.Range(0, last))].button
                     : "";
    }
    const bool shown = std::any_of(kBoosts.begin(), kBoosts.end(), [this](const Boost& boost) {
        const heft::GameObject* button = hud->*boost.object;
        return Shows(button) && button->name == boost_;
    });
    // The chosen boost's button may be hidden while the group shows; the choice is kept, and the
    // delay still counts from playSince_.
    if (!shown) return "";
    return now - playSince_ >= kBoostAfter ? boost_ : "";
}

std::string ScreenBot::ReviveToTake() {
    if (unaided || !timeUp || !Shows(timeUp->objPopupTimeUp)) {
        reviveDecided_ = false;
        return "";
    }
    // Stays set after the tap clears revive_, so the same popup is not drawn for twice.
    if (!reviveDecided_) {
        reviveDecided_ = true;
        revive_ = engine().automationRandom.Value() < kReviveChance;
    }
    return revive_ ? UITimeUp::kReviveControl : "";
}

void ScreenBot::Update() {
    // The press and its release need separate frames, so a lifting frame does nothing else.
    if (finger_.Lift(engine())) return;
    const double now = heft::Time::RealTime();
    const std::string wanted = Wanted();
    if (wanted != wanted_) {
        wanted_ = wanted;
        seenSince_ = now;
    }
    // A control first wanted at 10.0 s is tapped from 10.6 s; if still wanted, again from 11.1 s
    // without a new glance.
    if (wanted_.empty() || now - seenSince_ < kGlance || now < nextTap_) return;
    // A failed press leaves nextTap_ and the flags below untouched, so it is tried again next
    // frame.
    if (!finger_.Press(engine(), wanted_)) return;
    nextTap_ = now + kRetry;
    if (wanted_ == UIEndGame::kRewardControl) adTried_ = true;
    if (wanted_ == UIEndGame::kRewardControl || wanted_ == heft::AdOverlay::kCloseControl) lastAdTap_ = now;
    // A boost or a revive is tried once: an ad that fails leaves it for the player to skip.
    if (wanted_ == boost_) boost_.clear();
    if (wanted_ == UITimeUp::kReviveControl) revive_ = false;
}

void BuildScreenBot(const ScreenCanvas& screens, bool unaided) {
    auto* bot = screens.root.gameObject().AddComponent<ScreenBot>();
    bot->unaided = unaided;
    heft::GameObject& canvas = screens.root.gameObject();
    bot->bonus = canvas.GetComponentInChildren<UIBonusLevel>(true);
    bot->endGame = canvas.GetComponentInChildren<UIEndGame>(true);
    bot->newWeight = canvas.GetComponentInChildren<UINewWeight>(true);
    bot->hud = canvas.GetComponentInChildren<UIMiniGameAttackHole>(true);
    bot->timeUp = canvas.GetComponentInChildren<UITimeUp>(true);
}
