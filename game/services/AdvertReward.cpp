/*
 * Runs a cycle of load, show and reload around one held ad. LoadRewardedAd gives the network a
 * callback that ends in OnLoaded, which keeps the ad and hooks its events through ListenTo; once
 * ShowRewardedAd has shown it, a close or a failed opening leads back to LoadRewardedAd. Callbacks
 * pass from the latest request to the shown one, and a completion then waits in a queue for
 * DelayReward.
 */
#include "game/services/AdvertReward.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"

#include <nlohmann/json.hpp>

namespace {
constexpr float kRewardDelay = 0.5f; // seconds of game time from the close to the completion

// The state's value is the index, so the names must keep the order of the enum.
const char* StateName(AdvertReward::State state) {
    static constexpr const char* kNames[] = {"Loading", "Unavailable", "Ready", "Showing"};
    return kNames[static_cast<int>(state)];
}
} // namespace

AdvertReward::AdvertReward() = default;

AdvertReward::~AdvertReward() = default;

void AdvertReward::Awake() {
    Ad_Unit = isTest ? _idtest : _adUnitIdAndroid;
    network_ = engine().GetSystem<heft::AdNetwork>();
}

void AdvertReward::OnEnable() {
    engine().AddDumpProvider(
        this, [this](nlohmann::json& ads) { DumpState(ads); }, "ads");
}

void AdvertReward::OnDisable() {
    engine().RemoveDumpProviders(this);
}

void AdvertReward::Start() {
    LoadRewardedAd();
}

void AdvertReward::LoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    heft::Log::Info("Loading the rewarded ad.");
    state_ = State::Loading;
    if (!network_) {
        OnLoaded(nullptr, nullptr); // a run without an ad network: as a load that found nothing
        return;
    }
    // The answer may come after this component is gone: `alive_` has then expired, and `this` is
    // not touched.
    network_->LoadRewardedAd(Ad_Unit, heft::AdRequest{},
                             [this, alive = std::weak_ptr<int>(alive_)](std::unique_ptr<heft::RewardedAd> ad,
                                                                        const heft::AdError* error) {
                                 if (!alive.expired()) OnLoaded(std::move(ad), error);
                             });
}

void AdvertReward::OnLoaded(std::unique_ptr<heft::RewardedAd> ad, const heft::AdError* error) {
    // Without a network both arguments are null, which counts as a failure and logs an empty
    // message.
    if (!ad || error) {
        heft::Log::Error("Rewarded ad failed to load an ad with error : {}", error ? error->message : "");
        state_ = State::Unavailable; // not retried
        return;
    }
    heft::Log::Info("Rewarded ad loaded with response : {}", ad->ResponseInfo());
    rewardedAd = std::move(ad);
    ListenTo(*rewardedAd);
    state_ = State::Ready;
}

void AdvertReward::ListenTo(heft::RewardedAd& ad) {
    // The ad's events end with it: it is destroyed before this component.
    ad.onPaid = [](std::int64_t value, const std::string& currency) {
        heft::Log::Info("Rewarded ad paid {} {}.", value, currency);
    };
    ad.onImpression = [] { heft::Log::Info("Rewarded ad recorded an impression."); };
    ad.onClicked = [] { heft::Log::Info("Rewarded ad was clicked."); };
    ad.onOpened = [] { heft::Log::Info("Rewarded ad full screen content opened."); };
    ad.onClosed = [this] { OnClosed(); };
    ad.onFailedToOpen = [this](const heft::AdError& error) { OnFailedToOpen(error); };
}

void AdvertReward::ShowRewardedAd(Action _complete, Action _fail, const std::string&) {
    complete = std::move(_complete);
    fail = std::move(_fail);
    // The new callbacks are stored before this check, so even a refused request replaces those of
    // the one before.
    if (!CheckAdsAvailable()) {
        Fail(fail);
        return;
    }
    isReceivedReward = true; // owed from now: closing early still completes
    // Copies kept apart, because a request made while the ad is up overwrites `complete` and
    // `fail`.
    shownComplete_ = complete;
    shownFail_ = fail;
    state_ = State::Showing;
    ++shown_;
    // The network's reward event is only logged; the completion hangs on the close.
    rewardedAd->Show([](const heft::AdReward& reward) {
        heft::Log::Info("Rewarded ad rewarded the user. Type: {}, amount: {}.", reward.type, reward.amount);
    });
}

bool AdvertReward::CheckAdsAvailable() const {
    return rewardedAd && rewardedAd->CanShowAd();
}

void AdvertReward::OnClosed() {
    heft::Log::Info("Rewarded ad full screen content closed.");
    if (isReceivedReward) {
        owedCompletions_.push_back(std::move(shownComplete_));
        // Each close queues one completion and one timer: closes at 0 s and 0.3 s run theirs at
        // 0.5 s and 0.8 s, oldest first.
        Invoke(&AdvertReward::DelayReward, kRewardDelay);
        isReceivedReward = false;
    }
    LoadRewardedAd();
}

void AdvertReward::OnFailedToOpen(const heft::AdError& error) {
    heft::Log::Error("Rewarded ad failed to open full screen content with error : {}", error.message);
    // The load starts first, so a request made inside the failure callback does not meet the ad
    // that would not open.
    LoadRewardedAd();
    Fail(shownFail_);
}

void AdvertReward::DelayReward() {
    if (owedCompletions_.empty()) return;
    // Taken off the queue before it runs, so the queue and the count are already right if the
    // callback comes back here.
    const Action owed = std::move(owedCompletions_.front());
    owedCompletions_.pop_front();
    ++completed_;
    if (owed) owed();
}

void AdvertReward::Fail(Action failure) {
    ++failed_;
    if (failure) failure();
}

void AdvertReward::DumpState(nlohmann::json& ads) const {
    ads["state"] = StateName(state_);
    ads["shown"] = shown_;
    ads["completed"] = completed_;
    ads["failed"] = failed_;
}
