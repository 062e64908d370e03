#pragma once
// The platform's ad network, shaped as a mobile ad SDK offers it: initialise, load a rewarded
// ad for a unit id, ask a loaded ad whether it can be shown, show it full screen with an
// earned-reward callback, destroy it, read its response information, and hear its events
// (paid, impression, clicked, opened, closed, failed to open). The game finds it with
// engine().GetSystem<AdNetwork>(); LocalAdNetwork is the back end.
//
// Every callback and event comes on the main thread, during the network's part of a frame,
// never inside the call that asked for it: a network answers later, as a real one does.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace heft {

// A plain request: no keywords, no extras.
struct AdRequest {};

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

class AdNetwork;

// One loaded rewarded ad, owned by whoever asked for it. Destroying it (or Destroy) drops the
// events still on their way. It must not outlive its network.
class RewardedAd {
public:
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    // --- Events (main thread; any may be left empty) ---
    std::function<void(std::int64_t valueMicros, const std::string& currency)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened; // the full-screen card is up
    std::function<void()> onClosed; // the player closed it
    std::function<void(const AdError&)> onFailedToOpen;

    // Loaded, not destroyed, never shown, and no other ad on screen.
    bool CanShowAd() const;
    // Puts the ad on screen; `onEarnedReward` comes once the player has watched it through.
    void Show(std::function<void(const AdReward&)> onEarnedReward);
    void Destroy();
    const std::string& ResponseInfo() const { return responseInfo_; }
    std::uint32_t id() const { return id_; }

private:
    friend class AdNetwork;
    RewardedAd(AdNetwork& network, std::uint32_t id, std::string responseInfo);

    AdNetwork* network_; // null once destroyed
    std::uint32_t id_;
    std::string responseInfo_;
    std::function<void(const AdReward&)> onEarnedReward_; // of the latest Show
};

class AdNetwork {
public:
    // `ad` is null exactly when `error` is set.
    using LoadCallback = std::function<void(std::unique_ptr<RewardedAd> ad, const AdError* error)>;

    virtual ~AdNetwork() = default;

    // Starts the network; `onInitialized` (may be empty) when it is ready. Loads may come before.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void LoadRewardedAd(const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;

protected:
    friend class RewardedAd;
    virtual bool CanShow(const RewardedAd& ad) const = 0;
    virtual void Show(RewardedAd& ad) = 0;
    // The ad is destroyed: its events stop.
    virtual void Forget(const RewardedAd& ad) = 0;

    // For back ends: a new ad handle, and the earned-reward callback of an ad being shown.
    std::unique_ptr<RewardedAd> MakeAd(std::uint32_t id, std::string responseInfo);
    static const std::function<void(const AdReward&)>& EarnedRewardOf(const RewardedAd& ad) {
        return ad.onEarnedReward_;
    }
};

} // namespace heft
