// The game's ad service on the local ad network, in the running game: one ad held and replaced
// after every use, requests that fail at once, the completion half a second of game time after
// the card closes (also when it closed early), no retry after a failed load, and an ad that
// fails to open.

#include "engine/core/Log.h"
#include "engine/platform/LocalAdNetwork.h"
#include "game/services/AdvertManager.h"
#include "tests/game/core/CoreFixture.h"

namespace heft::test {
namespace {

// Drives the real ad service through the running game and checks it from three sides: the
// callbacks a request gets, the "ads" section of the engine's dump, and the log lines. Start fixes
// how the network answers before the game makes its first load, then Ask sends a request whose
// outcomes are counted in a Request. The tests then move game time on in small steps, because a
// callback's moment matters as much as its count. Most counts are read again after a further wait,
// so that a late or second callback would show.
class AdServiceTest : public CoreFixture {
protected:
    // The game with the network in `fill`, run until its first load has been answered.
    void Start(AdFill fill = AdFill::Fill) {
        // Set before the game starts, since the first load is already answered by the time this
        // function returns.
        engine().GetSystem<LocalAdNetwork>()->SetFill(fill);
        StartGame();
        RunFor(1.0);
    }
    AdvertReward& reward() { return *AdvertManager::instance->reward; }
    // A request counting its outcomes.
    struct Request {
        int completed = 0;
        int failed = 0;
    };
    // The callbacks hold a reference to `r`, so it must outlive every callback still waiting; the
    // tests run on past the expected completion before `r` goes out of scope.
    void Ask(Request& r, const char* placement = "ads magnet") {
        AdvertManager::instance->ShowReward([&r] { ++r.completed; }, [&r] { ++r.failed; }, placement);
    }
    const nlohmann::json Ads() { return engine().Dump()["ads"]; }
    bool CardShown() { return engine().GetSystem<LocalAdNetwork>()->cardShown(); }
};

TEST_F(AdServiceTest, ARequestWhileTheFirstAdLoadsFailsAtOnceAndNeverCompletes) {
    StartGame();
    // Two frames are enough for the manager to exist but too few for the load to be answered.
    Step(2);
    ASSERT_NE(AdvertManager::instance, nullptr);
    EXPECT_EQ(reward().state(), AdvertReward::State::Loading);
    EXPECT_FALSE(reward().CheckAdsAvailable());
    Request early;
    Ask(early);
    // No frame runs between the request and this check, so the failure callback must have been
    // called within ShowReward itself.
    EXPECT_EQ(early.failed, 1) << "inside the request";
    int interstitials = 0;
    AdvertManager::instance->ShowInter("time up", [&] { ++interstitials; });
    RunFor(3);
    EXPECT_EQ(early.completed, 0);
    EXPECT_EQ(early.failed, 1);
    EXPECT_EQ(interstitials, 0) << "ShowInter shows nothing and calls nothing";
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(Ads()["state"], "Ready");
    // Only the early reward request counts here; the ShowInter call adds nothing to the figure.
    EXPECT_EQ(Ads()["failed"], 1);
    EXPECT_EQ(Ads()["shown"], 0);
}

TEST_F(AdServiceTest, AnAdClosedEarlyCompletesOnceHalfASecondOfGameTimeAfterTheClose) {
    // Captured from before the start, so the first load's lines are counted along with those of
    // the replacement ad.
    const LogCapture log;
    Start();
    ASSERT_TRUE(reward().CheckAdsAvailable());
    Request shown;
    Ask(shown);
    EXPECT_EQ(Ads()["state"], "Showing");
    ASSERT_TRUE(CardShown());
    const double gameTime = Time::GameTime();
    RunFor(2.0); // of the 5-second countdown
    EXPECT_EQ(Time::TimeScale(), 0) << "the game behind the card is paused";
    EXPECT_DOUBLE_EQ(Time::GameTime(), gameTime);
    ASSERT_TRUE(TapControl("AdClose"));
    EXPECT_EQ(Time::TimeScale(), 1) << "and resumes on close";
    EXPECT_EQ(Ads()["state"], "Loading") << "the next ad loads at once";
    const double closedAt = Time::GameTime();

    RunFor(0.2);
    Request between; // while the next ad loads, before the first completes
    Ask(between);
    EXPECT_EQ(between.failed, 1);
    // The waits add up to 0.2 + 0.26 = 0.46 s after the close, just short of the half second; the
    // next 0.06 s makes 0.52 s, just past it.
    RunFor(0.26);
    EXPECT_EQ(shown.completed, 0) << Time::GameTime() - closedAt;
    RunFor(0.06);
    EXPECT_EQ(shown.completed, 1) << "0.5 s after the close, though closed early";
    RunFor(3);
    EXPECT_EQ(shown.completed, 1);
    EXPECT_EQ(shown.failed, 0);
    EXPECT_EQ(between.completed, 0) << "the request that failed never completes";
    // The whole object is compared, so an extra or missing key fails too. The one failure is
    // `between`, and the one loaded ad is the replacement for the ad shown.
    EXPECT_EQ(Ads(), (nlohmann::json{{"state", "Ready"},
                                     {"shown", 1},
                                     {"completed", 1},
                                     {"failed", 1},
                                     {"fill", "fill"},
                                     {"cardShown", false},
                                     {"loadedAds", 1}}));
    for (const char* line : {"Loading the rewarded ad.", "Rewarded ad full screen content opened.",
                             "Rewarded ad recorded an impression.", "Rewarded ad paid 12500 USD.",
                             "Rewarded ad full screen content closed."})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(log.CountStartingWith("Rewarded ad loaded with response : local ad network"), 2);
    EXPECT_EQ(log.CountStartingWith("Rewarded ad rewarded the user"), 0) << "not watched to the end";
}

TEST_F(AdServiceTest, AnAdWatchedToTheEndIsRewardedByTheNetworkAndCompletesOnce) {
    const LogCapture log;
    Start();
    Request r;
    Ask(r);
    // Just past the 5-second countdown, with the card still open, so the reward line comes before
    // the close.
    RunFor(5.1);
    EXPECT_TRUE(log.Contains("Rewarded ad rewarded the user. Type: reward, amount: 1."));
    EXPECT_EQ(r.completed, 0) << "the completion waits for the close";
    ASSERT_TRUE(TapControl("AdClose"));
    RunFor(1);
    EXPECT_EQ(r.completed, 1);
}

TEST_F(AdServiceTest, AfterAFailedLoadEveryRequestFailsUntilTheGameRestarts) {
    const LogCapture log;
    Start(AdFill::NoFill);
    EXPECT_EQ(Ads()["state"], "Unavailable");
    EXPECT_EQ(
        log.CountStartingWith("Rewarded ad failed to load an ad with error : no fill: the network has no ad"),
        1);
    // With the network able to fill again, the failures below can only come from the service not
    // asking for another ad.
    engine().GetSystem<LocalAdNetwork>()->SetFill(AdFill::Fill); // the network would fill now
    Request r;
    for (int i = 0; i < 5; ++i) {
        RunFor(2);
        Ask(r);
        // The count rises by one per request: 1 after the first pass, 5 after the last, ten
        // seconds on.
        EXPECT_EQ(r.failed, i + 1) << "at once";
    }
    RunFor(2);
    EXPECT_EQ(r.completed, 0);
    EXPECT_EQ(log.CountStartingWith("Loading the rewarded ad."), 1) << "no retry";
    EXPECT_EQ(Ads()["state"], "Unavailable");
}

TEST_F(AdServiceTest, AnAdThatFailsToOpenFailsItsRequestAndTheNextAdLoads) {
    const LogCapture log;
    Start(AdFill::FailOpen);
    // With this fill the load itself succeeds; the fault appears only when the ad is shown.
    ASSERT_TRUE(reward().CheckAdsAvailable());
    Request r;
    Ask(r);
    EXPECT_FALSE(CardShown());
    // Here the failure is looked for after a frame, unlike that of a request made with no ad
    // ready.
    Step();
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(
        log.CountStartingWith("Rewarded ad failed to open full screen content with error : the full-screen"),
        1);
    EXPECT_EQ(Ads()["state"], "Loading");
    RunFor(0.7);
    EXPECT_EQ(Ads()["state"], "Ready");
    RunFor(2);
    EXPECT_EQ(r.completed, 0);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(Time::TimeScale(), 1) << "nothing covered the game";
    // Counts the attempt to show, though no card opened; a request refused for want of an ad
    // leaves it at 0.
    EXPECT_EQ(Ads()["shown"], 1);
}

} // namespace
} // namespace heft::test
