// The bonus level's banner in the running game: it pops in as the loading screen ends into a
// bonus level, with the popup's sound, takes no touch (the first tap under it starts play) and
// hides itself two seconds later; a normal level shows none.

#include "engine/ui/GroupFader.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/core/PlayerPrefSave.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/screens/BaseUI.h"
#include "tests/game/screens/ScreensFixture.h"

namespace heft::test {
namespace {

class UIBonusStartTest : public ScreensFixture {
protected:
    UIBonusStartTest() : ScreensFixture(true) {}
    BaseUI& banner() { return Screen("UIBonusStart"); }
    int Opened() { return AudioManager::instance->PlayCounts()[AudioTuning::kPopupOpen]; }
};

TEST_F(UIBonusStartTest, ABonusLevelIsAnnouncedAsItStartsAndTheBannerTakesNoTouch) {
    PlayerPrefSave::LevelCurrent(4); // a bonus level
    Step();                          // the audio manager's first frame: its counts start
    const int opened = Opened();
    RunThroughFirstLoad();
    RunFor(0.55);
    EXPECT_TRUE(banner().IsShown());
    EXPECT_EQ(Opened(), opened + 1);
    TapAt(Vec2(540, 960 - 290)); // on the banner
    EXPECT_TRUE(GameAttackHoleManager::instance->isStartGame) << "the tap reached the hole game";
    RunFor(2.1);
    EXPECT_FALSE(banner().IsShown()) << "gone by itself";
}

TEST_F(UIBonusStartTest, ANormalLevelShowsNoBanner) {
    PlayerPrefSave::LevelCurrent(3);
    RunThroughFirstLoad();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_EQ(banner().canvasGroup->alpha, 0.0f) << "frame " << frame;
    }
}

} // namespace
} // namespace heft::test
