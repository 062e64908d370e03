#pragma once
// The local ad network: a real ad network on this machine, standing in for a mobile ad SDK
// behind AdNetwork. It initialises, loads one rewarded ad per request after a short delay,
// answers can-show, shows a loaded ad as a full-screen card over every screen (AdOverlay), and
// raises the ad's events. Its fill setting (`--ads`, the script's {"cmd":"ads","mode":...}):
// - Fill: every load fills (one of the creatives in turn, response information naming it);
// - NoFill: every load fails with an error text;
// - FailOpen: loads fill, and every show fails to open with an error text.
//
// Threads: requests are worked out on the network's own SDK thread (WorkerThread), as a real
// SDK answers on its own. Each request is given its due time on the engine's unscaled clock
// when it is made (real time in a window, the fixed step's clock headless); the main thread
// takes the answers in its EarlyUpdate, after the UI's (so a tap on AdClose is answered in its
// own frame), at the first frame whose unscaled time has reached their due time, in order of
// due time and then of asking, waiting for the SDK thread if it has not answered yet. So every
// callback runs on the main thread and a headless run is the same every time. The frame an
// answer is taken on passes the run's tape (RunTape.h): a replay takes each on its recorded
// frame, as a real network's answers come when they come. The browser
// build has no threads: its SDK thread works the request out at once (WorkerThread.h) and the
// hand-off at the due frame is the same.
//
// While the card is up the app is covered, as under a full-screen ad on a phone: the time
// scale is 0 (game time, its waits and tweens stand still) and the engine is paused
// (OnApplicationPause: the sound, music included, holds); both come back when it closes. The
// card counts its seconds down on the unscaled clock; AdClose can be tapped at any time, and
// the earned-reward callback comes only when the countdown has run out first.
//
// Timeline of one shown ad (seconds of unscaled time after Show): the card and `opened` at 0,
// `impression` and `paid` at impressionSeconds, the reward at countdownSeconds, `clicked` on a
// tap on AdAction, `closed` in the frame AdClose is tapped.

#include "engine/core/System.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/WorkerThread.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace heft {

enum class AdFill { Fill, NoFill, FailOpen };

const char* AdFillName(AdFill fill);
std::optional<AdFill> AdFillFromName(std::string_view name); // "fill", "nofill", "failopen"

class LocalAdNetwork : public System, public AdNetwork {
public:
    // Seconds of unscaled time.
    struct Timing {
        float initSeconds = 0.3f;        // Initialize to its answer
        float loadSeconds = 0.6f;        // a load to its answer (under a second, as a network's)
        float impressionSeconds = 0.25f; // the card up to its impression (and payment)
        float countdownSeconds = 5.0f;   // the card up to the reward
    };

    explicit LocalAdNetwork(AdFill fill = AdFill::Fill);
    ~LocalAdNetwork() override;

    AdFill fill() const { return fill_; }
    // Applies to the requests made from now on.
    void SetFill(AdFill fill) { fill_ = fill; }
    const Timing& timing() const { return timing_; }
    // The card is on screen.
    bool cardShown() const { return overlay_ != nullptr; }

    void Initialize(std::function<void()> onInitialized) override;
    void LoadRewardedAd(const std::string& unitId, const AdRequest& request, LoadCallback done) override;

    void EarlyUpdate() override;
    void OnObjectDestroyed(GameObject& object) override;
    void Dump(nlohmann::json& root) const override;

protected:
    bool CanShow(const RewardedAd& ad) const override;
    void Show(RewardedAd& ad) override;
    void Forget(const RewardedAd& ad) override;

private:
    enum class Kind {
        Initialized,
        Loaded,
        LoadFailed,
        Opened,
        Impression,
        Paid,
        Clicked,
        Rewarded,
        Closed,
        FailedToOpen
    };
    // What the SDK thread answers.
    struct Answer {
        explicit Answer(Kind kind, std::uint32_t ad = 0, std::string text = {}, std::int64_t value = 0)
            : kind(kind), ad(ad), text(std::move(text)), value(value) {}
        Kind kind;
        std::uint32_t ad;   // the ad it is about (Loaded: the new ad's id)
        std::string text;   // response information, error text, reward type or currency
        std::int64_t value; // paid: micros of the currency; rewarded: the amount; loaded: the creative
    };
    struct Pending {
        std::uint64_t ticket; // order of asking
        double due;           // unscaled seconds
    };

    // Has the SDK thread work `answer` out, to be handed over `delay` seconds from now.
    std::uint64_t Ask(float delaySeconds, std::function<Answer()> answer);
    // The next answer to hand over this frame, as the run's tape has it.
    std::optional<std::uint64_t> NextDue(double now);
    Answer Take(std::uint64_t ticket);
    void Deliver(std::uint64_t ticket, const Answer& answer);
    void DeliverToAd(const RewardedAd& ad, const Answer& answer);
    void OpenCard(std::uint32_t ad, int creative);
    void CloseCard();
    void CountDown(double now);
    void Cover(bool covered);

    AdFill fill_;
    const Timing timing_;
    std::vector<Pending> pending_; // main thread; by due time, then ticket
    std::uint64_t nextTicket_ = 1;
    std::uint32_t nextAd_ = 1;
    int loads_ = 0; // loads asked for: which creative the next one gets
    struct LiveAd {
        RewardedAd* ad;
        int creative;
        bool shown; // put on screen (or tried to be) once: an ad shows only once
    };
    std::function<void()> onInitialized_;
    std::map<std::uint64_t, LoadCallback> loadCallbacks_; // by ticket
    std::map<std::uint32_t, LiveAd> ads_;                 // by id, until destroyed

    // The card on screen.
    std::unique_ptr<AdOverlay> overlay_;
    std::uint32_t cardAd_ = 0;
    double cardShownAt_ = 0;
    bool cardRewarded_ = false;
    float timeScaleUnderCard_ = 1;

    std::mutex answeredMutex_;
    std::map<std::uint64_t, Answer> answered_; // written by the SDK thread, by ticket
    WorkerThread sdk_; // last: it ends (finishing its jobs) before what they write goes
};

} // namespace heft
