// The toast in the running game: it rises from its start to its end in 1.5 s and fades in the
// last 0.4 s; a second toast during the move only changes the text; one after the move has
// ended starts a new toast from the start.

#include "game/screens/NotiManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "tests/game/screens/ScreensFixture.h"

namespace heft::test {
namespace {

class NotiManagerTest : public ScreensFixture {
protected:
    NotiManager& noti() { return *NotiManager::instance; }
    float LabelY() { return noti().txtDes->transform().Position().y; }
    nlohmann::json Toast() { return engine().Dump()["game"]["toast"]; }
};

TEST_F(NotiManagerTest, ASecondToastDuringTheMoveReplacesTheTextAndKeepsTheMoveGoing) {
    Step();
    ASSERT_NE(NotiManager::instance, nullptr);
    EXPECT_TRUE(Toast().is_null());
    const float from = noti().posFrom->Position().y, to = noti().posTo->Position().y;
    ASSERT_LT(from, to) << "the toast rises";

    noti().ShowNoti("Ads not available!");
    EXPECT_EQ(LabelY(), from);
    EXPECT_EQ(noti().txtDes->color.w, 1.0f);
    RunFor(0.5);
    const float halfway = LabelY();
    EXPECT_GT(halfway, from);
    noti().ShowNoti("Ad not available!");
    EXPECT_EQ(Toast(), "Ad not available!");
    EXPECT_EQ(LabelY(), halfway) << "not put back at the start";
    RunFor(0.7); // 1.2 s in: fading
    EXPECT_LT(noti().txtDes->color.w, 1.0f);
    EXPECT_GT(noti().txtDes->color.w, 0.0f);
    RunFor(0.35); // past 1.5 s: the first toast's move and fade have ended
    EXPECT_EQ(LabelY(), to);
    EXPECT_EQ(noti().txtDes->color.w, 0.0f);
    EXPECT_FALSE(noti().isShowNoti);
    EXPECT_TRUE(Toast().is_null());

    noti().ShowNoti("Ads not available!");
    EXPECT_EQ(LabelY(), from) << "a new toast";
    EXPECT_EQ(noti().txtDes->color.w, 1.0f);
    EXPECT_EQ(Toast(), "Ads not available!");
}

} // namespace
} // namespace heft::test
