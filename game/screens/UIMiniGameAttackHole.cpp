/*
 * Drives the hole game's screen from game signals and button presses. A state change shows or
 * hides it, the end of loading resets its labels and picks the button groups, and StartGame swaps
 * those groups for play. Each upgrade or boost button finds its row in a table and hands it to one
 * shared press method, which pays with money or asks for a rewarded ad. A raised upgrade is
 * written to the profile first, then the cards are redrawn from the profile and an event is
 * posted. Start fills the two pointers that most handlers depend on, so handlers check them before
 * use.
 */
#include "game/screens/UIMiniGameAttackHole.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioTuning.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/BaseUI.h"
#include "game/screens/Boosts.h"
#include "game/screens/ClearOfControls.h"
#include "game/screens/ScreenCalls.h"
#include "game/screens/UIController.h"
#include "game/screens/UIMain.h"
#include "game/screens/Upgrades.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;
using Hud = UIMiniGameAttackHole;

namespace {

// What an upgrade's price pays for in the money ledger: the upgrade and the level it leaves,
// bought once in a level play.
MoneyCause UpgradeCause(const Upgrade& upgrade, int level) {
    // The third row bought at level 4 gives 2 * 1000 + 4 = 2004. Numbers of different upgrades
    // stay apart as long as levels are below 1000.
    return {"upgrade", static_cast<int>(IndexOf(upgrade)) * 1000 + level};
}

// A control that was never assigned is skipped, so callers need no check of their own.
void SetText(heft::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(heft::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void UIMiniGameAttackHole::Awake() {
    instance = this;
}

// Clears the shared pointer only while it still names this object, so a successor that has already
// registered itself is kept.
void UIMiniGameAttackHole::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIMiniGameAttackHole::Start() {
    popup = gameObject().GetComponent<BaseUI>();
    dataManager = DataManager::instance;
}

// Whatever is registered here must be taken back in OnDisable with the same object and method, or
// a disabled screen would go on being called.
void UIMiniGameAttackHole::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &Hud::OnAnimationEndLoading));
    EventDispatcherExtension::RegisterListener(this, EventID::OnUpdateUITotalPower,
                                               Callback::Of(this, &Hud::OnUpdateUITotalPower));
    GameStateManager::OnStateChanged.Subscribe(
        GameStateManager::StateDelegate::Of(this, &Hud::GameStateManager_OnStateChanged));
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void UIMiniGameAttackHole::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &Hud::OnAnimationEndLoading));
    EventDispatcher::Instance().RemoveListener(EventID::OnUpdateUITotalPower,
                                               Callback::Of(this, &Hud::OnUpdateUITotalPower));
    GameStateManager::OnStateChanged.Unsubscribe(
        GameStateManager::StateDelegate::Of(this, &Hud::GameStateManager_OnStateChanged));
    engine().RemoveDumpProviders(this);
}

void UIMiniGameAttackHole::GameStateManager_OnStateChanged(GameState current, GameState,
                                                           const Observer::Payload&) {
    // Before Start has run there is no popup to show or hide, so the change is ignored.
    if (!popup) return;
    if (current != GameState::SceneAttackHole) {
        popup->HidePopup(true);
        return;
    }
    popup->ShowPopup(true);
    // Money may have changed while the screen was away, so the price and ad badges are worked out
    // again on entry.
    UpdateInfoButton();
    SetActive(objTut, true);
}

bool UIMiniGameAttackHole::IsBonusLevel() const {
    return dataManager && dataManager->IsBonusLevel();
}

void UIMiniGameAttackHole::OnAnimationEndLoading() {
    // In test mode the chosen map is written to the profile first, because the level label and the
    // choice of groups below both read it back.
    if (dataManager && dataManager->isTest) PlayerPrefSave::LevelCurrent(dataManager->idMapTest);
    SetText(txtLevel, std::to_string(PlayerPrefSave::LevelCurrent() + 1));
    SetText(txtAttemp, "ATTEMPT: " + std::to_string(PlayerPrefSave::Attempt()));
    if (imgFillLevel) imgFillLevel->fillAmount = 0;
    SetActive(groupBtnAds, false);
    SetActive(groupBtnTop, false);
    // ShowAnimTarget also activates the group, so this branch needs no SetActive of its own.
    if (PlayerPrefSave::LevelCurrent() != 0 && !IsBonusLevel())
        ShowAnimTarget({groupBtnUpgrade});
    else
        SetActive(groupBtnUpgrade, false);
}

// A bonus level leaves the upgrades alone because the end of loading has already hidden them. On
// level index 0 the boosts likewise stay as loading left them, hidden.
void UIMiniGameAttackHole::StartGame() {
    if (IsBonusLevel()) {
        SetActive(groupBtnAds, false);
        SetActive(groupBtnTop, false);
    } else {
        if (PlayerPrefSave::LevelCurrent() != 0) SetActive(groupBtnAds, true);
        SetActive(groupBtnTop, true);
        SetActive(groupBtnUpgrade, false);
    }
    SetActive(objTut, false);
}

// The overlay is looked up on each call, so it may be created after this screen; until then its
// place in the list is null.
heft::Rect UIMiniGameAttackHole::SafeArea() const {
    const ::UIMain* overlay = UIController::instance ? UIController::instance->UIMain : nullptr;
    return clearArea_.Of(engine(), {&transform(), overlay ? &overlay->transform() : nullptr});
}

void UIMiniGameAttackHole::ShowAnimTarget(const std::vector<heft::GameObject*>& targets) {
    ScreenCalls::ShowAnimTarget(targets);
}

// All three cards are refreshed together, since paying for one upgrade can leave too little money
// for the others.
void UIMiniGameAttackHole::UpdateInfoButton() {
    for (const Upgrade& upgrade : kUpgrades)
        ShowUpgrade(upgrade);
}

// The row holds pointers to this screen's members, so one body serves all three cards. Levels
// count from 0 and the card shows the next one: at level 3 it takes the price from table row 3 and
// writes 4 after the prefix. Money exactly equal to the price counts as enough.
void UIMiniGameAttackHole::ShowUpgrade(const Upgrade& upgrade) {
    if (!dataManager) return;
    const int level = upgrade.read();
    if (level < maxLevelUpgrade) {
        const double price = dataManager->UpgradeRow(level).Price;
        const bool canPay = PlayerPrefSave::Money() >= price;
        SetText(this->*upgrade.txtLevel, upgrade.prefix + std::to_string(level + 1));
        SetText(this->*upgrade.txtPrice, CurrencyManager::Convert(price));
        SetActive(this->*upgrade.objPrice, canPay);
        SetActive(this->*upgrade.objAds, !canPay);
    }
    // Set at any level, so the max badge also goes away when the profile's level is below the top.
    SetActive(this->*upgrade.objMax, level >= maxLevelUpgrade);
}

void UIMiniGameAttackHole::OnUpdateUITotalPower() {
    if (!imgFillLevel || !dataManager) return;
    imgFillLevel->fillAmount = dataManager->PowerProgress(PlayerPrefSave::LevelCurrent());
}

// The handler's own address is the key to its table row, so the row and the button must name the
// same method.
void UIMiniGameAttackHole::ButtonTimer() {
    PressUpgrade(UpgradeOf(&Hud::ButtonTimer));
}

void UIMiniGameAttackHole::ButtonSize() {
    PressUpgrade(UpgradeOf(&Hud::ButtonSize));
}

void UIMiniGameAttackHole::ButtonMuscle() {
    PressUpgrade(UpgradeOf(&Hud::ButtonMuscle));
}

// Price and money are read afresh here instead of trusting the badge, which may be out of date: a
// card still showing the ad badge is paid with money if there is now enough.
void UIMiniGameAttackHole::PressUpgrade(const Upgrade& upgrade) {
    ScreenCalls::PlaySound(upgrade.sound);
    const int level = upgrade.read();
    if (level >= maxLevelUpgrade || !dataManager) return;
    const double price = dataManager->UpgradeRow(level).Price;
    if (PlayerPrefSave::Money() >= price) {
        // Payment comes before the raise, because the raise redraws the badges from the money that
        // is left. The ledger entry takes the level read before the raise.
        if (UIController::instance)
            UIController::instance->OnChangeMoney(-price, UpgradeCause(upgrade, level));
        RaiseUpgrade(upgrade);
        upgrade.paidEvent();
        return;
    }
    // The level goes up only in the reward callback. It holds the row by reference, so the row
    // must outlive the ad, as the table's rows do.
    if (AdvertManager::instance && AdvertManager::instance->reward)
        AdvertManager::instance->reward->ShowRewardedAd(
            [this, &upgrade] { RaiseUpgrade(upgrade); },
            [] { ScreenCalls::ShowNoti(ScreenCalls::kAdsNotAvailable); }, upgrade.placement);
    // Called once the ad has been requested, whatever its outcome, so it marks the press and not a
    // reward.
    upgrade.adEvent();
}

// Needs dataManager, which PressUpgrade has checked. With 11 rows the last level is 10, so a raise
// from 10 stays at 10. The table needs at least one row, as std::clamp requires an upper bound not
// below the lower.
void UIMiniGameAttackHole::RaiseUpgrade(const Upgrade& upgrade) {
    const int lastRow = static_cast<int>(dataManager->dataGame.DataUpgrade.size()) - 1;
    upgrade.write(std::clamp(upgrade.read() + 1, 0, lastRow));
    // Follows the write, since the cards read the new level from the profile; listeners to the
    // event posted next find it there too.
    UpdateInfoButton();
    EventDispatcherExtension::PostEvent(this, EventID::OnChangeLevel);
}

void UIMiniGameAttackHole::ButtonMagnet() {
    PressBoost(BoostOf(&Hud::ButtonMagnet));
}

void UIMiniGameAttackHole::ButtonBoostSpeed() {
    PressBoost(BoostOf(&Hud::ButtonBoostSpeed));
}

void UIMiniGameAttackHole::ButtonAddTimer() {
    PressBoost(BoostOf(&Hud::ButtonAddTimer));
}

// The reward and the hiding of the button wait for the ad's success callback; a failed ad shows a
// notice and leaves the button for another try.
void UIMiniGameAttackHole::PressBoost(const Boost& boost) {
    ScreenCalls::PlaySound(AudioTuning::kButton);
    if (AdvertManager::instance)
        AdvertManager::instance->ShowReward(
            [this, &boost] {
                boost.reward(*this);
                SetActive(this->*boost.object, false);
            },
            [] { ScreenCalls::ShowNoti(ScreenCalls::kAdsNotAvailable); }, boost.placement);
    boost.event();
}

void UIMiniGameAttackHole::ButtonZoomCam() {
    ScreenCalls::PlaySound(AudioTuning::kButton);
    EventDispatcherExtension::PostEvent(this, EventID::OnZoomCam);
    AnalyticManager::LogEventBtnZoom();
}

void UIMiniGameAttackHole::ButtonRePlay() {
    ScreenCalls::PlaySound(AudioTuning::kButton);
    GameStateManager::SceneAttackHole();
    AnalyticManager::LogEventBtnreplay();
}

void UIMiniGameAttackHole::DumpState(nlohmann::json& game) const {
    const auto text = [](const heft::Label* label) {
        return label ? nlohmann::json(label->text) : nlohmann::json();
    };
    // Asks about the whole hierarchy, so a group that is switched on inside a hidden parent is
    // reported as not showing.
    const auto shows = [](const heft::GameObject* object) { return object && object->activeInHierarchy(); };
    nlohmann::json hud = {{"level", text(txtLevel)},
                          {"attempt", text(txtAttemp)},
                          {"powerFill", imgFillLevel ? imgFillLevel->fillAmount : 0.0f},
                          {"groups",
                           {{"upgrades", shows(groupBtnUpgrade)},
                            {"boosts", shows(groupBtnAds)},
                            {"top", shows(groupBtnTop)},
                            {"hint", shows(objTut)}}}};
    for (const Upgrade& upgrade : kUpgrades) {
        // The badge the player sees: the max badge lies over the other two.
        const auto set = [this](heft::GameObject* Hud::*badge) {
            // Looks at the badge's own switch, so the dump still tells which badge is set while
            // the upgrade group is hidden.
            return this->*badge && (this->*badge)->activeSelf();
        };
        // Stays JSON null when no badge is set. Max is tested first because the price or ad badge
        // beneath it may still be on.
        nlohmann::json badge;
        if (set(upgrade.objMax))
            badge = "max";
        else if (set(upgrade.objPrice))
            badge = "price";
        else if (set(upgrade.objAds))
            badge = "ad";
        hud["upgrades"][upgrade.name] = {{"level", text(this->*upgrade.txtLevel)},
                                         {"price", text(this->*upgrade.txtPrice)},
                                         {"badge", badge}};
    }
    game["hud"] = std::move(hud);
}
