/*
 * Answers ad requests after a set delay and plays out a shown ad as a card over the game. Each
 * outcome, from a finished load to a closed card, goes through Ask, which queues a ticket with a
 * due time and has the SDK thread build the answer. EarlyUpdate later takes the due tickets,
 * collects their answers and hands them to the load callback or the ad's event. The two threads
 * meet in answered_, under its mutex; ads, callbacks and card stay with the main thread, so the
 * functions given to Ask work on copied values.
 */
#include "engine/platform/LocalAdNetwork.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunTape.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace heft {

namespace {
constexpr double kEpsilon = 1e-6;           // sums of frame steps land a hair short of round times
constexpr std::int64_t kPaidMicros = 12500; // what an impression earns: 0.0125 of the currency
constexpr const char* kCurrency = "USD";
constexpr const char* kRewardType = "reward";

// An ad's event, copied before it runs: the handler may destroy the ad (and the event with it).
template <typename F, typename... Args>
void Raise(const F& event, Args&&... args) {
    if (F copy = event) copy(std::forward<Args>(args)...);
}
} // namespace

const char* AdFillName(AdFill fill) {
    switch (fill) {
    case AdFill::Fill:
        return "fill";
    case AdFill::NoFill:
        return "nofill";
    case AdFill::FailOpen:
        return "failopen";
    }
    return "fill";
}

std::optional<AdFill> AdFillFromName(std::string_view name) {
    // Compares with AdFillName, so both directions share one spelling; the match is exact, and
    // "Fill" gives nullopt.
    for (AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::FailOpen})
        if (name == AdFillName(fill)) return fill;
    return std::nullopt;
}

LocalAdNetwork::LocalAdNetwork(AdFill fill) : fill_(fill) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// --- Requests (main thread) ---

std::uint64_t LocalAdNetwork::Ask(float delaySeconds, std::function<Answer()> answer) {
    const std::uint64_t ticket = nextTicket_++;
    const double due = engine().time.unscaledTime + std::max(0.0f, delaySeconds);
    // upper_bound puts a new request behind those with the same due time, so ties keep the order
    // of asking: an impression and its payment, both due at 0.25 s, arrive in that order.
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                                     [](double d, const Pending& p) { return d < p.due; });
    pending_.insert(at, Pending{ticket, due});
    sdk_.Post([this, ticket, answer = std::move(answer)] {
        Answer worked = answer();
        const std::lock_guard lock(answeredMutex_);
        answered_.emplace(ticket, std::move(worked));
    });
    return ticket;
}

void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
    onInitialized_ = std::move(onInitialized);
    Ask(timing_.initSeconds, [] { return Answer(Kind::Initialized); });
}

void LocalAdNetwork::LoadRewardedAd(const std::string& unitId, const AdRequest&, LoadCallback done) {
    // Takes the creatives in turn: with three of them, four loads get 0, 1, 2 and 0. A load that
    // ends up failing uses up its turn and its id as well.
    const int creative = loads_++ % AdOverlay::CreativeCount();
    const std::uint32_t id = nextAd_++;
    // Copied here because the SDK thread may run the request after SetFill has changed the member.
    const AdFill fill = fill_;
    const std::uint64_t ticket = Ask(timing_.loadSeconds, [unitId, creative, id, fill] {
        if (unitId.empty()) return Answer(Kind::LoadFailed, 0, "the request names no ad unit");
        if (fill == AdFill::NoFill)
            return Answer(Kind::LoadFailed, 0,
                          fmt::format("no fill: the network has no ad for unit {}", unitId));
        return Answer(Kind::Loaded, id,
                      fmt::format("local ad network, unit {}, ad {}, creative \"{}\"", unitId, id,
                                  AdOverlay::Creative(creative).name),
                      creative);
    });
    // Storing the callback after Ask is early enough: it is looked up in EarlyUpdate, on this same
    // thread, however soon the SDK thread answers.
    loadCallbacks_.emplace(ticket, std::move(done));
}

bool LocalAdNetwork::CanShow(const RewardedAd& ad) const {
    const auto it = ads_.find(ad.id());
    return it != ads_.end() && !it->second.shown && !overlay_;
}

void LocalAdNetwork::Show(RewardedAd& ad) {
    const auto it = ads_.find(ad.id());
    if (it == ads_.end()) return;
    // Must be worked out before the flag below is set, as CanShow reads that flag and would refuse
    // every ad. An ad that fails to open is marked too and cannot be tried again.
    const bool showable = CanShow(ad);
    it->second.shown = true;
    if (showable && fill_ != AdFill::FailOpen) {
        OpenCard(ad.id(), it->second.creative);
        return;
    }
    const std::string why = showable ? "the full-screen content could not be presented"
                                     : "the ad was shown before, or another ad is on screen";
    Ask(0, [id = ad.id(), why] { return Answer(Kind::FailedToOpen, id, why); });
}

void LocalAdNetwork::Forget(const RewardedAd& ad) {
    // Answers still on their way for this id find no entry in Deliver and are dropped.
    ads_.erase(ad.id());
}

// --- The card ---

void LocalAdNetwork::OpenCard(std::uint32_t ad, int creative) {
    overlay_ = std::make_unique<AdOverlay>(
        engine().world, engine().scenes.Persistent(), AdOverlay::Creative(creative), [this] { CloseCard(); },
        [this, ad] { Ask(0, [ad] { return Answer(Kind::Clicked, ad); }); });
    cardAd_ = ad;
    cardShownAt_ = engine().time.unscaledTime;
    cardRewarded_ = false;
    Cover(true);
    // Sets the number at once, so the card does not wait for the next EarlyUpdate to show its full
    // count.
    CountDown(cardShownAt_);
    Ask(0, [ad] { return Answer(Kind::Opened, ad); });
    Ask(timing_.impressionSeconds, [ad] { return Answer(Kind::Impression, ad); });
    Ask(timing_.impressionSeconds, [ad] { return Answer(Kind::Paid, ad, kCurrency, kPaidMicros); });
}

void LocalAdNetwork::CloseCard() {
    // A second close finds no card and so raises no second closed event.
    if (!overlay_) return;
    overlay_.reset(); // its objects go at the end of the frame
    Cover(false);
    Ask(0, [ad = cardAd_] { return Answer(Kind::Closed, ad); });
    cardAd_ = 0;
}

void LocalAdNetwork::CountDown(double now) {
    if (!overlay_) return;
    const double left = timing_.countdownSeconds - (now - cardShownAt_);
    // Rounds up, so 4.2 s left shows 5. Taking off kEpsilon first keeps 3.0000004 s at 3 instead
    // of 4.
    overlay_->SetSecondsLeft(static_cast<int>(std::max(0.0, std::ceil(left - kEpsilon))));
    if (left > kEpsilon || cardRewarded_) return;
    cardRewarded_ = true;
    Ask(0, [ad = cardAd_] { return Answer(Kind::Rewarded, ad, kRewardType, 1); });
}

void LocalAdNetwork::Cover(bool covered) {
    FrameTime& time = engine().time;
    if (covered) {
        // Keeps whatever scale the game had, so one running at 0.5 returns to 0.5. Covering twice
        // in a row would save the 0 set below; CanShow prevents that by refusing an ad while a
        // card is up.
        timeScaleUnderCard_ = time.timeScale;
        time.timeScale = 0;
    } else {
        time.timeScale = timeScaleUnderCard_;
    }
    engine().Pause(covered);
}

// --- Answers (main thread) ---

void LocalAdNetwork::EarlyUpdate() {
    const double now = engine().time.unscaledTime;
    // Runs before the answers are taken, so that a reward asked for here, due at once, can go out
    // in this same frame.
    CountDown(now);
    while (const std::optional<std::uint64_t> ticket = NextDue(now)) {
        const auto at = std::find_if(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return p.ticket == *ticket; });
        if (at == pending_.end()) { // only a replay's tape can name one
            Log::Error("ad network: the recorded answer {} at frame {} was never asked for: the replay has "
                       "left the recorded run",
                       *ticket, engine().time.frameCount);
            return;
        }
        // Removed before delivery because a handler may ask for something new, which inserts into
        // pending_ and would leave `at` invalid.
        pending_.erase(at);
        Deliver(*ticket, Take(*ticket));
    }
}

std::optional<std::uint64_t> LocalAdNetwork::NextDue(double now) {
    std::optional<std::uint64_t> due;
    // The front has the earliest due time, so checking it is enough. With the tolerance, an answer
    // due at 0.6 s is taken at 0.5999995 s and not a frame later.
    if (!pending_.empty() && pending_.front().due <= now + kEpsilon) due = pending_.front().ticket;
    RunTape* tape = engine().GetSystem<RunTape>();
    return tape ? tape->PassAnswer(due) : due;
}

LocalAdNetwork::Answer LocalAdNetwork::Take(std::uint64_t ticket) {
    std::unique_lock lock(answeredMutex_);
    auto it = answered_.find(ticket);
    if (it == answered_.end()) { // due, and the SDK thread is still at it
        // The job needs this mutex to store its answer, so waiting with the lock held would never
        // end.
        lock.unlock();
        sdk_.WaitIdle();
        lock.lock();
        it = answered_.find(ticket);
    }
    HEFT_ASSERT(it != answered_.end(), "the SDK thread answers every ticket it was given");
    Answer answer = std::move(it->second);
    answered_.erase(it);
    return answer;
}

void LocalAdNetwork::Deliver(std::uint64_t ticket, const Answer& answer) {
    switch (answer.kind) {
    case Kind::Initialized:
        Raise(onInitialized_);
        return;
    case Kind::Loaded:
    case Kind::LoadFailed: {
        // Takes the callback out of the map before calling it, so it runs once and may itself
        // start another load.
        auto node = loadCallbacks_.extract(ticket);
        if (answer.kind == Kind::LoadFailed) {
            const AdError error{answer.text};
            if (node && node.mapped()) node.mapped()(nullptr, &error);
            return;
        }
        std::unique_ptr<RewardedAd> ad = MakeAd(answer.ad, answer.text);
        // Entered before the callback runs, so the callback can show the ad straight away. The
        // pointer does not own the ad.
        ads_[answer.ad] = LiveAd{ad.get(), static_cast<int>(answer.value), false};
        if (node && node.mapped()) node.mapped()(std::move(ad), nullptr);
        return; // an ad nobody takes is destroyed here
    }
    default:
        // An ad that has been destroyed since the request has no entry, and its answer is ignored.
        if (const auto it = ads_.find(answer.ad); it != ads_.end()) DeliverToAd(*it->second.ad, answer);
    }
}

void LocalAdNetwork::DeliverToAd(const RewardedAd& ad, const Answer& answer) {
    switch (answer.kind) {
    case Kind::Opened:
        return Raise(ad.onOpened);
    case Kind::Impression:
        return Raise(ad.onImpression);
    case Kind::Paid:
        return Raise(ad.onPaid, answer.value, answer.text);
    case Kind::Clicked:
        return Raise(ad.onClicked);
    case Kind::Rewarded:
        return Raise(EarnedRewardOf(ad), AdReward{answer.text, static_cast<double>(answer.value)});
    case Kind::Closed:
        return Raise(ad.onClosed);
    case Kind::FailedToOpen:
        return Raise(ad.onFailedToOpen, AdError{answer.text});
    // Deliver handles these three itself; naming them instead of using a default lets the compiler
    // point out a new kind left unhandled.
    case Kind::Initialized:
    case Kind::Loaded:
    case Kind::LoadFailed:
        return;
    }
}

void LocalAdNetwork::OnObjectDestroyed(GameObject& object) {
    // The card lives in the persistent scene: only the engine's end takes it away.
    if (overlay_ && overlay_->root() == &object) overlay_->Forget();
}

void LocalAdNetwork::Dump(nlohmann::json& root) const {
    nlohmann::json& ads = root["ads"];
    ads["fill"] = AdFillName(fill_);
    ads["cardShown"] = cardShown();
    // Counts ads that were already shown as well, until they are forgotten.
    ads["loadedAds"] = ads_.size();
}

} // namespace heft
