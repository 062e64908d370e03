// The main overlay in the running game, driven by taps on its controls: it shows with its
// items replaying their appearing at the end of a load into the hole game and hides at once at
// the end of one into the duel; the gear takes a tap as it appears and keeps its size; the
// toggles flip the settings and their off markers; the settings popup shows whole at once with
// the game paused behind it, takes taps at once, and closes with a fade; exit ends the run.

#include "game/screens/UIMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/GroupFader.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/screens/BaseUI.h"
#include "tests/game/screens/ScreensFixture.h"

namespace heft::test {
namespace {

// Counts the times its object became active: the appearing animation's cue.
class EnableCounter : public Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class UIMainTest : public ScreensFixture {
protected:
    // Sound is on because the tests read the play counts and the volumes of the audio sources.
    UIMainTest() : ScreensFixture(true) {}
    BaseUI& overlay() { return Screen("UIMain"); }
    BaseUI& settings() { return Screen("PopupSetting"); }
    bool OffMarkerShown(GameObject* toggle) {
        // The marker is the toggle's first child. Its own active flag is read, not that of its
        // parents, so the answer does not depend on the popup being open.
        return toggle->transform.GetChild(0)->gameObject().activeSelf();
    }
    int Played(int sound) { return AudioManager::instance->PlayCounts()[static_cast<std::size_t>(sound)]; }
};

TEST_F(UIMainTest, ItShowsAndReplaysItsItemsAfterALoadIntoTheHoleGameAndHidesAfterOneIntoTheDuel) {
    Step();
    std::vector<EnableCounter*> items;
    for (GameObject* item : {main().btnSetting, main().ObjMoney, main().ObjGem})
        items.push_back(item->AddComponent<EnableCounter>());
    EXPECT_FALSE(overlay().IsShown()) << "hidden behind the first load";
    RunThroughFirstLoad();
    RunFor(0.55);
    EXPECT_TRUE(overlay().IsShown());
    for (const EnableCounter* item : items)
        EXPECT_EQ(item->enables, 2) << item->name() << " appeared again";

    GameStateManager::SceneSlap();
    for (int frame = 0; frame < 60 * 10 && Posts(EventID::OnAnimationEndLoading) < 2; ++frame)
        Step();
    EXPECT_EQ(overlay().canvasGroup->alpha, 0.0f) << "gone as the duel shows: it laid over the duel's plates";
    EXPECT_FALSE(overlay().IsShown()) << "the duel's own screens take over";
    Observer::EventDispatcher::Instance().PostEvent(EventID::OnShowUIEndGameSlap, true);
    RunFor(0.55);
    EXPECT_TRUE(overlay().IsShown()) << "back with the duel's end screen";
    for (const EnableCounter* item : items)
        EXPECT_EQ(item->enables, 3);
}

TEST_F(UIMainTest, TheTogglesFlipTheirSettingAndItsOffMarker) {
    RunThroughFirstLoad();
    RunFor(0.55);
    Tap("OpenSetting");
    const struct {
        const char* control;
        GameObject* toggle;
        // Sound and Music are overloaded, with a setter that takes the value; the type of this
        // pointer picks the getter without arguments.
        float (*read)();
    } toggles[] = {{"BtnSound", main().objSound, &PlayerPrefSave::Sound},
                   {"BtnMusic", main().objMusic, &PlayerPrefSave::Music}};
    for (const auto& t : toggles) {
        EXPECT_FALSE(OffMarkerShown(t.toggle)) << t.control;
        Tap(t.control);
        EXPECT_EQ(t.read(), 0.0f) << t.control;
        EXPECT_TRUE(OffMarkerShown(t.toggle)) << t.control;
        Tap(t.control);
        EXPECT_EQ(t.read(), 1.0f) << t.control;
        EXPECT_FALSE(OffMarkerShown(t.toggle)) << t.control;
    }
    // The loop left both settings on, so this one tap turns the music off. The source is silenced
    // by its volume and goes on playing, which the last check holds it to.
    Tap("BtnMusic");
    EXPECT_EQ(AudioManager::instance->sourceMusic->volume(), 0.0f) << "the music source follows at once";
    EXPECT_TRUE(AudioManager::instance->sourceMusic->isPlaying());
}

TEST_F(UIMainTest, ASettingStoredOffShowsItsMarkerFromTheStart) {
    // Stored before the first frame, so the marker and the volume have to come from the stored
    // value and not from a tap on the toggle.
    PlayerPrefSave::Sound(0);
    Step();
    EXPECT_TRUE(OffMarkerShown(main().objSound));
    EXPECT_FALSE(OffMarkerShown(main().objMusic));
    EXPECT_EQ(AudioManager::instance->sourceSound->volume(), 0.0f);
}

TEST_F(UIMainTest, SettingsOpenWholeWithTheGamePausedAndCloseWithAFade) {
    RunThroughFirstLoad();
    RunFor(0.55);
    GameAttackHoleManager& hole = *GameAttackHoleManager::instance;
    // Opening the popup must add exactly one button sound to whatever was played before, hence the
    // count taken first.
    const int buttons = Played(AudioTuning::kButton);
    Tap("OpenSetting");
    EXPECT_FALSE(hole.isStartGame) << "a tap on a control does not start play";
    EXPECT_TRUE(settings().IsShown()) << "no fade";
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(Played(AudioTuning::kButton), buttons + 1);
    // Read once the popup has stopped time. The two frames of the next tap and the 2 s after it
    // must leave it exactly equal.
    const double paused = Time::GameTime();
    // This also turns the sound off, which is why the close further down adds nothing to the
    // popup's closing sound.
    Tap("BtnSound"); // takes taps with the game's time stopped
    EXPECT_EQ(PlayerPrefSave::Sound(), 0.0f);
    RunFor(2);
    EXPECT_EQ(Time::GameTime(), paused) << "the game waits behind the popup";
    EXPECT_TRUE(settings().IsShown());

    Tap("CloseSetting");
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The popup counts as hidden from the moment it is closed, while its alpha is still on the way
    // down; the checks on the fader follow that separately.
    EXPECT_FALSE(settings().IsShown());
    RunFor(0.25);
    const auto* fader = settings().canvasGroup;
    EXPECT_GT(fader->alpha, 0.0f);
    EXPECT_LT(fader->alpha, 1.0f);
    // With the 0.25 s before, 0.55 s since the close.
    RunFor(0.3);
    EXPECT_EQ(fader->alpha, 0.0f);
    EXPECT_FALSE(hole.isStartGame);
    EXPECT_EQ(Played(AudioTuning::kPopupClose), 0) << "the sound was off when it closed";
}

TEST_F(UIMainTest, TheGearTakesATapAsItAppearsAndIsBackToItsSizeAfterAPress) {
    RunThroughFirstLoad();
    Step(); // the overlay has just shown: its items are appearing
    Tap("OpenSetting");
    EXPECT_TRUE(settings().IsShown()) << "the tap is taken at once";
    Tap("CloseSetting");
    RunFor(1);
    const Transform& gear = main().btnSetting->transform;
    EXPECT_EQ(gear.LocalScale(), Vec3(1.0f));
    Tap("OpenSetting");
    Tap("CloseSetting");
    RunFor(1);
    EXPECT_EQ(gear.LocalScale(), Vec3(1.0f)) << "after a press";
}

TEST_F(UIMainTest, ClosingSoundsOnceAndExitEndsTheRun) {
    RunThroughFirstLoad();
    RunFor(0.55);
    // Taken after the load, so a closing sound from hiding the popup at the start would show up
    // here and also spoil the count of 1 below.
    EXPECT_EQ(Played(AudioTuning::kPopupClose), 0) << "the popup hidden at start made no sound";
    Tap("OpenSetting");
    Tap("CloseSetting");
    EXPECT_EQ(Played(AudioTuning::kPopupClose), 1);
    // Lets the closing fade run out before the popup is opened again.
    RunFor(0.55);
    Tap("OpenSetting");
    EXPECT_FALSE(engine().quitRequested());
    // Exit leaves a request and an exit code on the engine, so the test can go on and read both.
    Tap("ExitGame");
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().exitCode(), 0);
}

} // namespace
} // namespace heft::test
