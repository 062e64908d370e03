// The local ad network as a game sees it: loads, shows and events in each fill mode, answered
// on the main thread at their due frames; the full-screen card, its countdown and its AdClose
// tapped through the real UI; and the app covered while the card is up.

#include "engine/platform/LocalAdNetwork.h"

#include "app/SystemTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

#include <fmt/format.h>
#include <thread>

namespace heft::test {
namespace {

// Runs the ad network in an engine with input, UI and ads installed, and plays the part of a game
// using it. Load asks for an ad and steps frames until the answer is due; the test then owns the
// ad, shows it and taps the card's controls by name. Record hooks an ad's callbacks and stores
// each event with its frame number, so order and timing can both be checked. Answers and events
// arrive only while frames run, so a Step, a RunFor or a tap comes between a request and the check
// of its outcome.
class LocalAdNetworkTest : public EngineFixture {
protected:
    // The engine owns the network. The pointer can be fetched only once InstallSystems has added
    // the system.
    LocalAdNetworkTest() {
        SystemSetup systems;
        systems.input = true;
        systems.ui = true;
        systems.ads = true;
        InstallSystems(engine(), std::move(systems));
        network = engine().GetSystem<LocalAdNetwork>();
    }

    // Loads one ad and runs frames until its answer.
    std::unique_ptr<RewardedAd> Load() {
        // The callback writes to this local by reference, so the answer has to arrive before the
        // function returns. The extra 0.05 s is three frames of margin past the load time. Without
        // a fill the result is null.
        std::unique_ptr<RewardedAd> loaded;
        network->LoadRewardedAd("unit-1", AdRequest{}, [&](std::unique_ptr<RewardedAd> ad, const AdError*) {
            loaded = std::move(ad);
        });
        RunFor(network->timing().loadSeconds + 0.05);
        return loaded;
    }
    // Reads the text from the UI's current entries, so it needs a frame that has built them. The
    // cast is unchecked: the object of this name must have a Label as its graphic. The fallback
    // text makes a missing countdown plain in a failed comparison.
    std::string CountdownText() {
        for (const UiSystem::Entry& e : engine().GetSystem<UiSystem>()->Entries())
            if (e.object->name == "AdCountdownText") return static_cast<const Label*>(e.graphic)->text;
        return "(no countdown)";
    }
    // Records every event of `ad` by name, with the frame it came in.
    void Record(RewardedAd& ad) {
        // Each handler takes its own copy of this lambda, so the handlers keep working after
        // Record returns. They write to the fixture's list through this, so the fixture has to
        // outlive the ad's events.
        const auto note = [this](std::string what) {
            events.push_back({std::move(what), Time::FrameCount()});
        };
        ad.onOpened = [note] { note("opened"); };
        ad.onImpression = [note] { note("impression"); };
        ad.onPaid = [note](std::int64_t micros, const std::string& currency) {
            note(fmt::format("paid {} {}", micros, currency));
        };
        ad.onClicked = [note] { note("clicked"); };
        ad.onClosed = [note] { note("closed"); };
        ad.onFailedToOpen = [note](const AdError& error) { note("failed: " + error.message); };
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.first);
        return names;
    }

    LocalAdNetwork* network = nullptr;
    std::vector<std::pair<std::string, std::int64_t>> events; // name, frame
};

TEST_F(LocalAdNetworkTest, EachFillModeAnswersOnTheMainThreadAtTheDueFrameNeverInsideTheCall) {
    struct Case {
        AdFill fill;
        bool fills;
        const char* error; // of the load, or of the show
    };
    const Case cases[] = {{AdFill::Fill, true, ""},
                          {AdFill::NoFill, false, "no fill: the network has no ad for unit unit-1"},
                          {AdFill::FailOpen, true, "the full-screen content could not be presented"}};
    const auto mainThread = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(AdFillName(c.fill));
        network->SetFill(c.fill);
        bool initialised = false;
        network->Initialize([&] { initialised = true; });
        std::unique_ptr<RewardedAd> loaded;
        std::string loadError = "(none)";
        std::int64_t answeredAt = -1;
        const std::int64_t askedAt = Time::FrameCount();
        network->LoadRewardedAd("unit-1", AdRequest{},
                                [&](std::unique_ptr<RewardedAd> ad, const AdError* error) {
                                    EXPECT_EQ(std::this_thread::get_id(), mainThread);
                                    // Exactly one of the two is given: an ad without an error, or
                                    // an error without an ad.
                                    EXPECT_EQ(ad == nullptr, error != nullptr);
                                    loaded = std::move(ad);
                                    // Copies the text, so nothing depends on the error object
                                    // after the callback.
                                    if (error) loadError = error->message;
                                    answeredAt = Time::FrameCount();
                                });
        EXPECT_EQ(answeredAt, -1) << "a network answers later";
        RunFor(1.0);
        EXPECT_TRUE(initialised);
        // 0.6 s is 36 frames of 1/60 s: the answer comes in the frame whose unscaled time reaches it.
        EXPECT_EQ(answeredAt - askedAt, 36);
        ASSERT_EQ(loaded != nullptr, c.fills);
        if (!c.fills) {
            EXPECT_EQ(loadError, c.error);
            // There is no ad to show in this mode.
            continue;
        }
        EXPECT_NE(loaded->ResponseInfo().find("unit unit-1"), std::string::npos) << loaded->ResponseInfo();
        EXPECT_TRUE(loaded->CanShowAd());
        Record(*loaded);
        events.clear();
        loaded->Show(nullptr);
        EXPECT_FALSE(loaded->CanShowAd()) << "an ad shows once";
        EXPECT_TRUE(events.empty()) << "events come later too";
        // The card goes up inside Show, while the events wait for a frame. With FailOpen no card
        // appears.
        EXPECT_EQ(network->cardShown(), c.fill == AdFill::Fill);
        Step();
        if (c.fill == AdFill::FailOpen) {
            // The failure is the only event: opened does not come before it.
            EXPECT_EQ(EventNames(), std::vector<std::string>{std::string("failed: ") + c.error});
            continue;
        }
        EXPECT_EQ(EventNames(), std::vector<std::string>{"opened"});
        // Takes the card down before the next case, since an ad cannot show while another is on
        // screen.
        ASSERT_TRUE(TapControl("AdClose"));
        EXPECT_FALSE(network->cardShown());
    }
}

TEST_F(LocalAdNetworkTest, ACardClosedEarlyRaisesItsEventsInOrderWithoutTheReward) {
    std::unique_ptr<RewardedAd> ad = Load();
    ASSERT_TRUE(ad);
    Record(*ad);
    int rewards = 0;
    ad->Show([&](const AdReward&) { ++rewards; });
    const std::int64_t shownAt = Time::FrameCount();
    // Leaves time for the impression and the payment to come before the taps, yet stays well short
    // of the five-second countdown.
    RunFor(1.0);
    ASSERT_TRUE(TapControl("AdAction"));
    ASSERT_TRUE(TapControl("AdClose"));
    // The payment is in millionths, so 12500 stands for 0.0125 USD.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"opened", "impression", "paid 12500 USD", "clicked", "closed"}));
    // Opened arrives one frame after Show, never within it.
    EXPECT_EQ(events.front().second, shownAt + 1);
    EXPECT_EQ(events.back().second, Time::FrameCount()) << "closed in the frame AdClose was tapped";
    EXPECT_FALSE(network->cardShown());
    // Runs past the moment the countdown would have ended, so one left going after the close would
    // hand out its reward here.
    RunFor(6);
    EXPECT_EQ(rewards, 0) << "closed before the countdown ran out";
    EXPECT_FALSE(engine().GetSystem<UiSystem>()->LocateControl("AdClose")) << "the card's objects are gone";
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(LocalAdNetworkTest, TheCloseControlTakesItsTapOnEveryShapeOfScreen) {
    // On a 3:4 screen the card, laid out by the width, grew over AdClose and took its taps: the
    // ad could not be closed.
    for (const Screen shape :
         {Screen{1080, 1920}, Screen{864, 1920}, Screen{1080, 1440}, Screen{1536, 2048}}) {
        // The shape is set before the ad is loaded and shown, so the card is laid out for it. The
        // shapes are 9:16, 9:20 and two sizes of 3:4.
        engine().screen = shape;
        std::unique_ptr<RewardedAd> ad = Load();
        ASSERT_TRUE(ad);
        bool closed = false;
        ad->onClosed = [&closed] { closed = true; };
        ad->Show([](const AdReward&) {});
        // The countdown is still running at this point, so the close control must work before the
        // reward is earned.
        RunFor(0.5);
        ASSERT_TRUE(TapControl("AdClose"));
        EXPECT_TRUE(closed) << shape.width << "x" << shape.height;
        EXPECT_FALSE(network->cardShown()) << shape.width << "x" << shape.height;
    }
}

TEST_F(LocalAdNetworkTest, TheCountdownRunsOnTheUnscaledClockAndWatchingItThroughEarnsTheReward) {
    std::unique_ptr<RewardedAd> ad = Load();
    ASSERT_TRUE(ad);
    std::vector<AdReward> rewards;
    ad->Show([&](const AdReward& reward) { rewards.push_back(reward); });
    Step();
    EXPECT_EQ(CountdownText(), "Reward in 5");
    // Taken once the card is up and the clock has stopped. Taken before Show, it could include a
    // last bit of running time.
    const double gameTime = Time::GameTime();
    RunFor(2.0);
    EXPECT_EQ(CountdownText(), "Reward in 3");
    EXPECT_DOUBLE_EQ(Time::GameTime(), gameTime) << "game time stands still under the card";
    // With the first frame and the two seconds before, this makes about 4.92 s, just short of
    // five. The next 0.2 s carries it to about 5.12, past the end.
    RunFor(2.9);
    EXPECT_TRUE(rewards.empty());
    RunFor(0.2);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].type, "reward");
    EXPECT_EQ(CountdownText(), "Reward earned");
    // Waits on after the reward to show that it is not given again and that the card does not
    // close by itself.
    RunFor(3);
    EXPECT_EQ(rewards.size(), 1u) << "once";
    EXPECT_TRUE(network->cardShown()) << "the player closes it";
}

// Counts what the game hears of the app's pauses.
struct PauseListener : Behaviour {
    // Keeps the values in order, so a repeated pause or an early resume shows up as an extra
    // entry.
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST_F(LocalAdNetworkTest, TheCardCoversTheAppTakingItsTouchesPausingItsTimeAndSoundUntilItCloses) {
    engine().AddSystem<AudioSystem>(std::make_unique<NullAudioBackend>());
    // Four seconds of sound is more than plays before the last check of the music's time, so that
    // time does not wrap round and can be compared directly.
    std::vector<std::int16_t> samples(AudioClip::kDefaultSampleRate * 4, 1000);
    auto* music = CreateGameObject("Music")->AddComponent<AudioSource>();
    music->SetClip(
        std::make_shared<AudioClip>("music", 1, AudioClip::kDefaultSampleRate, std::move(samples)));
    music->SetLoop(true);
    music->Play();
    auto* listener = CreateGameObject("Listener")->AddComponent<PauseListener>();
    // A screen's button under the card, where the card's backdrop is.
    GameObject* screen = CreateGameObject("Screen");
    screen->AddComponent<Canvas>();
    screen->AddComponent<RectTransform>();
    screen->AddComponent<CanvasScaler>();
    GameObject* buttonObject = CreateGameObject("ButtonBehind", &screen->transform);
    buttonObject->AddComponent<RectTransform>()->Anchor({0.5f, 0}, {400, 150}, {0, 20});
    buttonObject->AddComponent<Image>();
    int clicks = 0;
    buttonObject->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Half speed rather than 1, so that restoring the old scale can be told apart from resetting
    // it to normal.
    Time::SetTimeScale(0.5f);

    // Load waits only 0.05 s beyond the load time, so it gets its ad at half speed only if loading
    // runs on the unscaled clock.
    std::unique_ptr<RewardedAd> ad = Load();
    ASSERT_TRUE(ad);
    ad->Show(nullptr);
    Step();
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(engine().paused());
    // Read once the card's pause is in force, as the mark the music must still be at a second
    // later.
    const double heldAt = music->time();
    // The window's pause and the card's overlap. Listeners must hear one pause for both, and no
    // resume while the card still holds its own.
    engine().Pause(true); // the window is hidden and shown again while the card is up
    engine().Pause(false);
    RunFor(1);
    EXPECT_EQ(listener->heard, std::vector<bool>{true})
        << "the window's resume does not end the card's pause";
    EXPECT_DOUBLE_EQ(music->time(), heldAt) << "the music holds";
    // The tap is aimed at the button's place and counts as made even though the card over it
    // receives it. The click count shows who got it.
    ASSERT_TRUE(TapControl("ButtonBehind"));
    EXPECT_EQ(clicks, 0) << "the card takes the touches";

    ASSERT_TRUE(TapControl("AdClose"));
    EXPECT_EQ(Time::TimeScale(), 0.5f) << "the time scale it had";
    EXPECT_FALSE(engine().paused());
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
    RunFor(1);
    EXPECT_GT(music->time(), heldAt + 0.5);
    // The same tap now gets through, which shows that the card, and not the button's place or
    // setup, stopped the first one.
    ASSERT_TRUE(TapControl("ButtonBehind"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LocalAdNetworkTest, AnAdDestroyedInItsOwnEventLosesItsLaterEventsSafely) {
    std::unique_ptr<RewardedAd> ad = Load();
    ASSERT_TRUE(ad);
    int impressions = 0;
    // The handler destroys the ad that is raising the event, so the code that called it must not
    // use that ad once the call returns.
    ad->onOpened = [&] { ad.reset(); }; // the game drops the ad as it opens
    ad->onImpression = [&] { ++impressions; };
    ad->Show(nullptr);
    // A second is long enough for the impression, which the early-close test receives within the
    // same time.
    RunFor(1);
    EXPECT_FALSE(ad);
    EXPECT_EQ(impressions, 0);
    EXPECT_TRUE(network->cardShown()) << "the card stays until it is closed";
    ASSERT_TRUE(TapControl("AdClose"));
    // Closing must restore the time scale even though the ad that opened the card no longer
    // exists.
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(LocalAdNetworkTest, ASecondAdCannotShowOverTheFirstAndFailsToOpen) {
    std::unique_ptr<RewardedAd> first = Load();
    std::unique_ptr<RewardedAd> second = Load();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->ResponseInfo(), second->ResponseInfo()) << "each load is an ad of its own";
    first->Show(nullptr);
    // The second ad is unused, so the refusal comes from the first one being on screen.
    EXPECT_FALSE(second->CanShowAd());
    Record(*second);
    // Shown despite the refusal: the failure comes as an event in the next frame, and the attempt
    // uses the ad up.
    second->Show(nullptr);
    Step();
    EXPECT_EQ(EventNames(),
              std::vector<std::string>{"failed: the ad was shown before, or another ad is on screen"});
    ASSERT_TRUE(TapControl("AdClose"));
    // The screen is free again, so this refusal can come only from the ad's own spent attempt.
    EXPECT_FALSE(second->CanShowAd()) << "it tried to show once";
}

} // namespace
} // namespace heft::test
