#include "game/screens/ScreenBot.h"

#include "engine/core/AutomationServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/screens/BaseUI.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIBonusLevel.h"
#include "game/services/AdvertManager.h"

std::string ScreenBot::Wanted() const {
    const AdvertManager* ads = AdvertManager::instance;
    if (ads && ads->reward && ads->reward->state() == AdvertReward::State::Showing) return "AdClose";
    if (Tutorial::instance && Tutorial::instance->temp) return Tutorial::instance->temp->name;
    if (bonus && bonus->popup && bonus->popup->IsShown() && bonus->btnNextStage &&
        bonus->btnNextStage->interactable)
        return "ButtonNextStage";
    return "";
}

void ScreenBot::Update() {
    heft::Input* input = engine().GetSystem<heft::Input>();
    const heft::ControlLocator* locator = engine().GetSystem<heft::ControlLocator>();
    if (!input || !locator) return;
    if (lifting_) {
        input->QueueUp(fingerAt_);
        lifting_ = false;
        return;
    }
    const double now = heft::Time::RealTime();
    const std::string wanted = Wanted();
    if (wanted != wanted_) {
        wanted_ = wanted;
        seenSince_ = now;
    }
    if (wanted_.empty() || now - seenSince_ < kGlance || now < nextTap_) return;
    const auto at = locator->LocateControl(wanted_);
    if (!at) return;
    fingerAt_ = locator->CanvasToScreen(*at);
    input->QueueDown(fingerAt_);
    lifting_ = true;
    nextTap_ = now + kRetry;
}
