// Money and gems through UIController in the running game: the stored amounts never fall below
// 0, the main overlay's counters show them in the short notation, every money change is
// posted (a change of 0 too), and the test aid adds only with the test switch on.

#include "game/screens/UIController.h"

#include "engine/ui/Label.h"
#include "game/core/DataManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/UIMain.h"
#include "tests/game/screens/ScreensFixture.h"

namespace heft::test {
namespace {

class UIControllerTest : public ScreensFixture {};

TEST_F(UIControllerTest, TheFirstFrameShowsTheStoredAmounts) {
    PlayerPrefSave::Money(1250);
    PlayerPrefSave::Gem(7);
    Step();
    EXPECT_EQ(main().txtMoney->text, "1,2K");
    EXPECT_EQ(main().txtGem->text, "7");
    EXPECT_EQ(Posts(EventID::OnChangeMoney), 1);
}

TEST_F(UIControllerTest, MoneyNeverFallsBelowZeroAndEveryChangeIsPosted) {
    Step();
    const int posted = Posts(EventID::OnChangeMoney);
    const struct {
        double stored, change, after;
        const char* shown;
    } cases[] = {
        {300, -500, 0, "0"},      // more spent than there is
        {300, -300, 0, "0"},      // exactly all of it
        {300, 0, 300, "300"},     // nothing: still posted
        {999.5, 0.5, 1000, "1K"}, // the short notation
        {-40, 10, 0, "0"},        // a negative amount stored by hand is cleared by the next change
    };
    int expected = posted;
    for (const auto& c : cases) {
        PlayerPrefSave::Money(c.stored);
        controller().OnChangeMoney(c.change, {"test"});
        EXPECT_EQ(MoneyLedger::Of(engine()).expected(), c.after) << "booked as stored";
        ++expected;
        EXPECT_EQ(PlayerPrefSave::Money(), c.after) << c.stored << " + " << c.change;
        EXPECT_EQ(main().txtMoney->text, c.shown) << c.stored << " + " << c.change;
        EXPECT_EQ(Posts(EventID::OnChangeMoney), expected) << c.stored << " + " << c.change;
    }
    PlayerPrefSave::Gem(3);
    controller().OnChangeGem(-5);
    EXPECT_EQ(PlayerPrefSave::Gem(), 0);
    EXPECT_EQ(main().txtGem->text, "0");
    EXPECT_EQ(Posts(EventID::OnChangeMoney), expected) << "gems post nothing";
}

TEST_F(UIControllerTest, TheTestAidAddsOnlyWithTheTestSwitchOn) {
    Step();
    PlayerPrefSave::Money(5);
    ASSERT_FALSE(DataManager::instance->isTest);
    controller().AddMoney();
    EXPECT_EQ(PlayerPrefSave::Money(), 5);
    EXPECT_EQ(PlayerPrefSave::Gem(), 0);
    DataManager::instance->isTest = true;
    controller().AddMoney();
    EXPECT_EQ(PlayerPrefSave::Money(), 10005);
    EXPECT_EQ(PlayerPrefSave::Gem(), 10000);
    EXPECT_EQ(main().txtGem->text, "10K");
}

} // namespace
} // namespace heft::test
