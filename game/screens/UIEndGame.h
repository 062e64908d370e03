#pragma once
// The duel's end screen: the muscle power reached (as a share of the level's TotalPower), the
// level advanced on a win (the three upgrades back at 0) or one more attempt on a loss, and the
// reward: the base reward with the no-thanks button (btnNothank), or the base reward times the
// swinging dial's multiplier for watching an ad (btnReward). The level and the attempt are
// written when the screen opens, before the player chooses. Taking a reward stops both buttons,
// sends the coins flying to the money counter and, 3 s later, hides the screen and starts the
// next hole game. A failed ad leaves the screen as it was.
//
// The base reward is stored as owed (PlayerPrefSave::RewardPending) in the same save as the
// level's advance, and cleared in the same save as its payment: a run killed or closed between
// the two leaves it owed, and the next start pays it (UIController), so it is neither lost nor
// paid twice.
//
// The needle swings from 84 to -84 degrees and back (RewardDial), one sweep a second, from each
// opening until the reward is taken through an ad or the screen hides: its tween dies with the
// hiding, so none runs on into the next level.
//
// Neither button pays twice: once one has paid, both are dead and a late ad completion is
// ignored.
//
// The dump's game.endGame: `shown`, `reward` (the base reward), `rewardVideo` (the ad's reward as
// shown), `angle` (the needle's, degrees), `multiplier`, `paid` and `paidAmount` (what it paid).

#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace heft {
class Button;
class GameObject;
class Label;
class RectTransform;
} // namespace heft
class BaseUI;

class UIEndGame : public heft::Behaviour {
public:
    static constexpr float kReturnDelay = 3.0f; // seconds from the payment to the next hole game
    static constexpr const char* kRewardControl = "btnReward";
    static constexpr const char* kNoThanksControl = "btnNothank";

    heft::Label* txtTitle = nullptr;  // "YOU WIN!" or "YOU LOSE"
    heft::Label* txtDamage = nullptr; // the muscle power line
    heft::Label* txtReward = nullptr; // the ad's reward: reward x the dial
    heft::Label* txtRewardOrigin = nullptr;
    heft::RectTransform* objArrow = nullptr; // the dial's needle, turning about its foot
    heft::GameObject* fxMoney = nullptr;     // where the won coins fly from
    heft::Button* buttonNoThank = nullptr;
    heft::Button* buttonReward = nullptr;

    void OnShowUIEndGameSlap(bool isWin);
    void OpenPopup();
    void btnNothank();
    void btnReward();
    void DelayLoadScene();

    // "MUSCLE POWER: <color=yellow>" and `share` (DataManager::PowerShare) in whole percent.
    static std::string MuscleLine(float share);

    float Reward() const { return reward; }
    float RewardVideo() const { return rewardVideo; }
    float NeedleAngle() const { return needleAngle_; }
    bool Paid() const { return paid_; }
    bool IsWin() const { return isWin; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetNeedle(float angle);
    void StopNeedle();
    // The coins, the money and its sound; both buttons die and the return is set off.
    void Pay(float amount);
    void SetButtons(bool interactable);
    void DumpState(nlohmann::json& game) const;

    BaseUI* popup = nullptr; // on the same object, taken on the first frame
    float reward = 0;
    float rewardVideo = 0;
    bool isWin = false;
    float needleAngle_ = 0;
    bool paid_ = false;
    float paidAmount_ = 0; // what the reward taken paid
};
