#pragma once
// The screen that frames the hole game. Before play: the level, the attempt and the three
// upgrades (Timer, Size, Power), each with its next level and its price badge, or the ad badge
// when the money is short, or the max badge at the top level. When play starts (the hole game
// manager calls StartGame) the upgrades give way to the three ad boosts (magnet, speed, ten more
// seconds) and the top buttons (zoom, replay). The power bar shows the level's progress.
// Upgrades are paid with money or, when it is short, taken for a rewarded ad; boosts always
// for an ad. The screen only changes the profile and posts topics: the hole game reacts.
//
// Lives on the persistent canvas (UIController holds it); shows on every entry into the hole
// game's state and hides on any other. Groups by phase, set when the loading screen ends and
// at StartGame:
//   loading ended, level index 0 or a bonus level   no upgrades, no boosts, no top buttons
//   loading ended, other levels                     the upgrades (their appearing replayed)
//   play started, bonus level                       nothing
//   play started, level index 0                     the top buttons
//   play started, other levels                      the boosts and the top buttons
// A boost taken is hidden for the rest of the run (the groups show and hide as wholes).
//
// The badges are refreshed on entering the hole game's state and after every upgrade only: a
// change of money at another time shows at the next of those. At the top level a card keeps
// the level, price and badge it showed before, under its max badge.
//
// The hole game keeps the strongman where this screen and the main overlay leave the screen
// clear (SafeArea, from whatever of theirs shows now).

#include "engine/core/Component.h"
#include "game/core/GameState.h"
#include "game/core/Payload.h"
#include "game/hole/HoleHud.h"
#include "game/screens/ClearOfControls.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace heft {
class GameObject;
class Image;
class Label;
} // namespace heft
class BaseUI;
struct Boost;
class DataManager;
struct Upgrade;

class UIMiniGameAttackHole : public heft::Behaviour, public HoleHud {
public:
    BaseUI* popup = nullptr;            // its own, taken on the first frame
    DataManager* dataManager = nullptr; // taken on the first frame
    heft::GameObject* groupBtnUpgrade = nullptr;
    heft::GameObject* groupBtnAds = nullptr;
    heft::GameObject* groupBtnTop = nullptr;
    heft::GameObject* btnTimer = nullptr; // the extra-time boost
    heft::GameObject* btnMagnet = nullptr;
    heft::GameObject* btnSpeed = nullptr;
    heft::GameObject* objTut = nullptr;   // the start hint, until play starts
    heft::Label* txtLevel = nullptr;      // LevelCurrent + 1
    heft::Label* txtAttemp = nullptr;     // "ATTEMPT: " and Attempt
    heft::Image* imgFillLevel = nullptr;  // the power bar (filled)
    int maxLevelUpgrade = 10;             // highest level of each upgrade (content)
    heft::Label* txtLevelTimer = nullptr; // Timer upgrade: its next level, its price
    heft::Label* txtPriceTimer = nullptr;
    heft::GameObject* objPriceTimer = nullptr; // ...and its price, ad and max badges
    heft::GameObject* objAdsTimer = nullptr;
    heft::GameObject* objMaxTime = nullptr;
    heft::Label* txtLevelSize = nullptr; // Size upgrade
    heft::Label* txtPriceSize = nullptr;
    heft::GameObject* objPriceSize = nullptr;
    heft::GameObject* objAdsSize = nullptr;
    heft::GameObject* objMaxSize = nullptr;
    heft::Label* txtLevelMuscle = nullptr; // Power upgrade
    heft::Label* txtPriceMuscle = nullptr;
    heft::GameObject* objPriceMuscle = nullptr;
    heft::GameObject* objAdsMuscle = nullptr;
    heft::GameObject* objMaxPower = nullptr;

    // Play has started: called by the hole game manager on the first tap.
    void StartGame() override;
    // Clear of this screen's controls and of the main overlay's.
    heft::Rect SafeArea() const override;
    // Refreshes the three upgrade cards.
    void UpdateInfoButton();
    // Replays the appearing animation of each object.
    void ShowAnimTarget(const std::vector<heft::GameObject*>& targets);

    void ButtonTimer();
    void ButtonSize();
    void ButtonMuscle();
    void ButtonMagnet();
    void ButtonBoostSpeed();
    void ButtonAddTimer();
    void ButtonZoomCam();
    void ButtonRePlay();

    void OnAnimationEndLoading();
    void OnUpdateUITotalPower();
    void GameStateManager_OnStateChanged(GameState current, GameState last, const Observer::Payload& data);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The rows of game/screens/Upgrades.h and Boosts.h.
    void PressUpgrade(const Upgrade& upgrade);
    // Raises the upgrade one level (clamped to the table) and lets the hole game hear it.
    void RaiseUpgrade(const Upgrade& upgrade);
    void ShowUpgrade(const Upgrade& upgrade);
    void PressBoost(const Boost& boost);
    bool IsBonusLevel() const;
    void DumpState(nlohmann::json& game) const;

    mutable ClearOfControls clearArea_; // SafeArea's
};
