/*
 * Forwards a rewarded ad's calls to the network that made it, until Destroy clears the back
 * pointer and turns every later call into one that does nothing.
 */
#include "engine/platform/AdNetwork.h"

namespace heft {

RewardedAd::RewardedAd(AdNetwork& network, std::uint32_t id, std::string responseInfo)
    : network_(&network), id_(id), responseInfo_(std::move(responseInfo)) {}

RewardedAd::~RewardedAd() {
    Destroy();
}

bool RewardedAd::CanShowAd() const {
    return network_ && network_->CanShow(*this);
}

void RewardedAd::Show(std::function<void(const AdReward&)> onEarnedReward) {
    if (!network_) return;
    onEarnedReward_ = std::move(onEarnedReward);
    network_->Show(*this);
}

void RewardedAd::Destroy() {
    if (!network_) return;
    network_->Forget(*this);
    network_ = nullptr;
}

std::unique_ptr<RewardedAd> AdNetwork::MakeAd(std::uint32_t id, std::string responseInfo) {
    // make_unique cannot reach the private constructor; this member can, as AdNetwork is a friend.
    return std::unique_ptr<RewardedAd>(new RewardedAd(*this, id, std::move(responseInfo)));
}

} // namespace heft
