// The hole game's big moments, seen and heard: a size level gained in play flashes the screen,
// punches the camera in and plays the growth sting, which set-up, the upgrades before the first
// tap and the size limit never do; the last five seconds turn the ring red, pulse it and tick
// once each, and extra time takes it back to its own colour.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerPrefSave.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/hole/TimerWarning.h"
#include "tests/game/hole/HoleFixture.h"

namespace heft::test {
namespace {

using Observer::EventDispatcherExtension;

class HoleMomentsTest : public HoleFixture {
protected:
    HoleMomentsTest() : HoleFixture(true) {}

    int Played(int sound) const {
        const std::vector<int>& counts = audio->PlayCounts();
        return static_cast<std::size_t>(sound) < counts.size() ? counts[static_cast<std::size_t>(sound)] : 0;
    }
    GameObject& Flash() {
        GameObject* canvas = engine().scenes.GetSceneByBuildIndex(1)->FindRoot("HoleCanvas");
        return canvas->transform.Find("GrowthFlash")->gameObject();
    }
    float Lens() { return Camera::main(engine())->fieldOfView; }
    void StartPlay() {
        MapData map = EmptyMap();
        MapWeight far;
        far.x = 0;
        far.z = 9; // out of reach: the map is not cleared
        map.weights = {far};
        StartHole(map);
        Tap();
        RunFor(0.5); // the camera has settled at the start's lens
    }
};

TEST_F(HoleMomentsTest, ASizeLevelGainedInPlayFlashesPunchesAndSoundsAndNothingElseDoes) {
    StartPlay();
    EXPECT_EQ(Played(AudioTuning::kSizeUp), 0) << "set-up raised no size level in play";
    EXPECT_FALSE(Flash().activeSelf());
    const float lens = Lens();

    manager().UpExp(5); // past the next threshold
    Step();
    EXPECT_EQ(Played(AudioTuning::kSizeUp), 1);
    EXPECT_TRUE(Flash().activeSelf());
    EXPECT_GT(Flash().GetComponent<Image>()->color.w, 0.3f);
    EXPECT_LT(Lens(), lens * 0.92f) << "punched in";
    RunFor(0.6);
    EXPECT_FALSE(Flash().activeSelf()) << "the flash has faded and gone";
    EXPECT_NEAR(Lens(), lens, lens * 0.01f) << "and the lens is back";

    // A change of level with no new size level (what an upgrade posts) is not a moment.
    EventDispatcherExtension::PostEvent(&manager(), EventID::OnChangeLevel);
    Step();
    EXPECT_EQ(Played(AudioTuning::kSizeUp), 1);
    EXPECT_FALSE(Flash().activeSelf());
}

TEST_F(HoleMomentsTest, UpgradesBeforeTheFirstTapAndTheSizeLimitAreNoMoment) {
    const int limit = static_cast<int>(content.DataWeight.size()) - 1;
    PlayerPrefSave::LevelSize(limit - 1);
    MapData map = EmptyMap();
    StartHole(map);
    PlayerPrefSave::LevelSize(limit); // a Size upgrade bought before play
    EventDispatcherExtension::PostEvent(&manager(), EventID::OnChangeLevel);
    ASSERT_EQ(DataManager::instance->LevelSize, limit);
    Tap();
    for (int i = 0; i < 5; ++i) // at the limit every weight posts a change of level
        manager().UpExp(limit);
    Step();
    EXPECT_EQ(Played(AudioTuning::kSizeUp), 0);
    EXPECT_FALSE(Flash().activeSelf());
}

TEST_F(HoleMomentsTest, TheLastFiveSecondsTurnTheRingRedPulseItAndTickOnceEach) {
    StartPlay();
    Image& fill = *manager().imgTime;
    const Color own = fill.color;
    Transform& ring = *manager().objTimer->transform.Find("RingSize")->Find("Ring");
    RunFor(manager().time - 6); // half a second into the sixth second from the end
    EXPECT_EQ(fill.color, own);
    EXPECT_EQ(Played(AudioTuning::kTick), 0);

    RunFor(0.6); // a tenth of a second into the fifth
    EXPECT_EQ(manager().time, 5);
    EXPECT_NE(fill.color, own);
    EXPECT_GT(fill.color.x, 0.9f) << "red";
    EXPECT_EQ(Played(AudioTuning::kTick), 1);
    EXPECT_GT(ring.LocalScale().x, 1.05f) << "pulsing";
    RunFor(0.3);
    EXPECT_NEAR(ring.LocalScale().x, 1.0f, 1e-3f);

    EventDispatcherExtension::PostEvent(&manager(), EventID::OnAdsTime, 10.0f); // the extra-time boost
    Step();
    EXPECT_EQ(fill.color, own) << "fifteen seconds left: its own colour again";
    RunFor(10);
    EXPECT_EQ(Played(AudioTuning::kTick), 2) << "back to five";
    RunFor(6);
    EXPECT_TRUE(manager().outOfTime);
    EXPECT_EQ(Played(AudioTuning::kTick), 6) << "5, then 5, 4, 3, 2, 1: none at 0";
}

} // namespace
} // namespace heft::test
