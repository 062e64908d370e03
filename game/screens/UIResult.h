#pragma once
// The second result screen: a win panel or a loss panel, each with the reward and two buttons,
// the ad's five-fold reward (BtnAds) and the plain one (BtnNoThanks), after which it returns to
// the hole game. It opens on OnShowUIResult, which the duel does not post (the end screen,
// UIEndGame, closes the duel): it is kept in the screen set for a flow that posts it, with the
// reward that flow sets. On a win it advances the level (never past the last row, which every
// read of "LevelCurrent" indexes) and resets the three upgrades; the screen characters turn
// happy or sad; the screen shows 3 s after the topic.
//
// Neither button pays twice: a payment ends the screen's buttons.

#include "engine/core/Component.h"

#include <vector>

namespace heft {
class Button;
class GameObject;
class Label;
} // namespace heft
class BaseUI;
struct MessageUiResult;

class UIResult : public heft::Behaviour {
public:
    static constexpr float kShowDelay = 3.0f;     // seconds from the topic to the showing
    static constexpr float kAdReturnDelay = 2.0f; // seconds from the ad's reward to the return
    static constexpr double kAdTimes = 5;         // the ad multiplies the reward by this

    heft::GameObject* objWin = nullptr;
    heft::GameObject* objLose = nullptr;
    heft::Button* btnAdsWin = nullptr;
    heft::Button* btnAdsLose = nullptr;
    heft::Button* btnNoThankWin = nullptr;
    heft::Button* btnNoThankLose = nullptr;
    heft::Label* txtRewardWin = nullptr;
    heft::Label* txtRewardLose = nullptr;
    double reward = 0; // set by the flow that opens the screen

    void OnShowUIResult(const MessageUiResult& message);
    void DelayShowPopup();
    void BtnAds();
    void BtnNoThanks();
    void BackToTrain();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetButtons(bool interactable);
    void Pay(double amount);

    BaseUI* popup = nullptr; // on the same object, taken on the first frame
    bool isWin = false;
    bool paid_ = false;
};
