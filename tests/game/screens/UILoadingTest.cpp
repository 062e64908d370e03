// The loading screen in the running game: shown and taking every touch from the first frame,
// its bar empty at the start of each load, counting 1 % to 100 % a step at a time, hiding in
// the frame it reaches 100 % when the scene is ready (a fast load) or within a frame of the
// second OnShowLoading (a slow one), posting OnAnimationEndLoading once per load, and pulsing
// its logo only while it loads.

#include "game/screens/UILoading.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MessageUILoading.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/screens/BaseUI.h"
#include "tests/game/screens/ScreensFixture.h"

#include <fmt/format.h>

namespace heft::test {
namespace {

class UILoadingTest : public ScreensFixture {
protected:
    BaseUI& screen() { return Screen("UILoading"); }
    void PostLoading(bool isShow) {
        Observer::EventDispatcher::Instance().PostEvent(EventID::OnShowLoading, MessageUILoading{isShow, 0});
    }
};

TEST_F(UILoadingTest, AFastLoadCountsEveryStepToAHundredAndThenHidesAtOnce) {
    EXPECT_TRUE(screen().IsShown()) << "before the first frame: never a blank window";
    Step();
    EXPECT_TRUE(screen().IsShown());
    EXPECT_EQ(loading().txtProgress->text, "0%");
    float shown = 0;
    int hiddenAt = -1, hundredAt = -1;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        const float value = loading().valueLoad;
        if (value != shown) {
            ASSERT_EQ(value, shown + 1) << "one step a time";
            shown = value;
            EXPECT_EQ(loading().txtProgress->text, fmt::format("{}%", static_cast<int>(value)));
            EXPECT_FLOAT_EQ(loading().imgFill->fillAmount, value / 100);
            if (value == 100) hundredAt = frame;
        }
        if (hiddenAt < 0 && !screen().IsShown()) hiddenAt = frame;
    }
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(hiddenAt, hundredAt) << "the scene was ready long before: no wait at 100 %";
    EXPECT_EQ(Posts(EventID::OnAnimationEndLoading), 1);
}

TEST_F(UILoadingTest, TouchesDuringTheLoadingScreenDoNotStartTheHoleGame) {
    RunFor(4.5); // the hole game's scene is there and waiting for its first tap
    ASSERT_NE(GameAttackHoleManager::instance, nullptr);
    TapAt(Vec2(540, 1500));
    EXPECT_FALSE(GameAttackHoleManager::instance->isStartGame);
    RunThroughFirstLoad();
    TapAt(Vec2(540, 1500));
    EXPECT_TRUE(GameAttackHoleManager::instance->isStartGame) << "once it has gone, the same tap does";
}

TEST_F(UILoadingTest, ASlowLoadWaitsAtAHundredUntilTheSceneIsReadyThenHidesWithinAFrame) {
    RunThroughFirstLoad();
    PostLoading(true);
    EXPECT_TRUE(screen().IsShown()) << "at once, without a fade";
    RunFor(5);
    EXPECT_EQ(loading().valueLoad, 100);
    EXPECT_TRUE(screen().IsShown());
    EXPECT_EQ(engine().Dump()["game"]["loading"]["waiting"], true);
    EXPECT_EQ(Posts(EventID::OnAnimationEndLoading), 1);
    PostLoading(false);
    Step();
    EXPECT_FALSE(screen().IsShown());
    EXPECT_EQ(Posts(EventID::OnAnimationEndLoading), 2);
}

TEST_F(UILoadingTest, EachLoadShowsItsBarEmptyFromItsFirstFrame) {
    RunThroughFirstLoad();
    ASSERT_EQ(loading().txtProgress->text, "100%");
    PostLoading(true);
    EXPECT_EQ(loading().txtProgress->text, "0%") << "not the last load's full bar";
    EXPECT_EQ(loading().imgFill->fillAmount, 0.0f);
    Step();
    EXPECT_NE(loading().txtProgress->text, "100%");
    EXPECT_LT(loading().imgFill->fillAmount, 0.05f);
}

TEST_F(UILoadingTest, ASecondShowWhileCountingStartsAgainAndEndsOnce) {
    RunThroughFirstLoad();
    PostLoading(true);
    RunFor(1);
    const float counted = loading().valueLoad;
    ASSERT_GT(counted, 10);
    PostLoading(true);
    Step();
    EXPECT_LT(loading().valueLoad, counted) << "counting again from the start";
    PostLoading(false);
    PostLoading(false);
    RunFor(5);
    EXPECT_FALSE(screen().IsShown());
    EXPECT_EQ(Posts(EventID::OnAnimationEndLoading), 2) << "the first load's end and this one's";
}

TEST_F(UILoadingTest, TheLogoPulsesEveryOneAndAHalfSecondsOnlyWhileLoading) {
    Step();
    const Vec3 rest = loading().logo->LocalScale();
    RunFor(3.0 + 1.5 + 0.25); // the first load began at 3 s; its first pulse is 1.5 s later
    EXPECT_GT(loading().logo->LocalScale().x, rest.x * 1.05f);
    RunThroughFirstLoad();
    RunFor(1.1); // a pulse running at the end settles
    EXPECT_EQ(loading().logo->LocalScale(), rest);
    RunFor(3);
    EXPECT_EQ(loading().logo->LocalScale(), rest) << "no pulse once the screen has gone";
}

} // namespace
} // namespace heft::test
