#pragma once
// The rewarded-ad component of the ad service: holds at most one ad loaded from the platform's
// ad network, shows it when a screen asks, and loads the next one after every use.
//
// States (the dump's ads.state):
//   Loading     no ad; a load is on its way        (the first frame; every LoadRewardedAd)
//   Unavailable no ad; the load failed             no retry: every request fails until a restart
//   Ready       one ad held                        a request shows it → Showing
//   Showing     the ad is on screen                closed → Loading, the completion 0.5 s of game
//                                                  time later; failed to open → Loading, the failure
// A request in any other state than Ready, or when the network says the ad cannot be shown
// now, fails at once, inside the request.
//
// What a shown ad owes goes to the request that showed it: the completion (0.5 s after the
// close, whether or not the player watched to the end: the reward is owed from the moment the
// ad is on screen), or the failure when it cannot open. A later request, which replaces the
// stored callbacks, fails at once (the next ad is still loading) and never completes.
//
// The network's answers and the ad's events come on the main thread (LocalAdNetwork).

#include "engine/core/Component.h"

#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace heft {
class AdNetwork;
class RewardedAd;
struct AdError;
} // namespace heft

class AdvertReward : public heft::Behaviour {
public:
    using Action = std::function<void()>; // a callback without arguments; may be empty

    enum class State { Loading, Unavailable, Ready, Showing };

    bool isTest = true;                         // use the test unit id (content)
    std::string _idtest = "heft-test-rewarded"; // unit ids: settings of the build
    std::string _adUnitIdAndroid = "heft-android-rewarded";
    std::string _adUnitIdIOS = "heft-ios-rewarded"; // never read on this platform
    Action complete;                                // of the latest request
    Action fail;                                    // of the latest request
    std::unique_ptr<heft::RewardedAd> rewardedAd;   // the one loaded ad, or none
    bool isReceivedReward = false;                  // an ad was put on screen; its completion is owed
    std::string Ad_Unit;                            // the unit id in use, fixed when created

    AdvertReward();
    ~AdvertReward() override;

    void ShowRewardedAd(Action _complete, Action _fail, const std::string& _place);
    bool CheckAdsAvailable() const;
    // Drops the held ad and loads a new one.
    void LoadRewardedAd();
    // Runs the completion owed for the oldest closed ad; 0.5 s after each close.
    void DelayReward();

    State state() const { return state_; }
    int shownCount() const { return shown_; }
    int completedCount() const { return completed_; }
    int failedCount() const { return failed_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnLoaded(std::unique_ptr<heft::RewardedAd> ad, const heft::AdError* error);
    void ListenTo(heft::RewardedAd& ad);
    void OnClosed();
    void OnFailedToOpen(const heft::AdError& error);
    void Fail(Action failure); // a copy: the callback may make a request that replaces it
    void DumpState(nlohmann::json& ads) const;

    heft::AdNetwork* network_ = nullptr;
    State state_ = State::Loading;
    Action shownComplete_;               // of the request that put the ad on screen
    Action shownFail_;                   //
    std::deque<Action> owedCompletions_; // one per closed ad, run in order by DelayReward
    int shown_ = 0, completed_ = 0, failed_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // the network's answers check it
};
