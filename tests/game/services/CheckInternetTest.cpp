// The no-connection indicator follows the reachability once a second of real time, also while
// the game is paused, from a second after its first frame.

#include "game/services/CheckInternet.h"

#include "engine/platform/NetworkReachability.h"
#include "tests/game/core/CoreFixture.h"

namespace heft::test {
namespace {

class CheckInternetTest : public CoreFixture {
protected:
    bool Indicator() { return engine().Dump()["network"]["indicator"].get<bool>(); }
    NetworkReachability& network() { return *engine().GetSystem<NetworkReachability>(); }
};

TEST_F(CheckInternetTest, TheIndicatorFollowsTheConnectionWithinASecondAlsoWhileThePlayIsPaused) {
    network().SetOnline(false);
    StartGame();
    Step();
    RunFor(0.9);
    EXPECT_FALSE(Indicator()) << "the first look comes a second after the first frame";
    RunFor(0.2);
    EXPECT_TRUE(Indicator());
    EXPECT_EQ(engine().Dump()["network"]["reachability"], "None");

    Time::SetTimeScale(0); // the settings popup pauses the game
    network().SetOnline(true);
    RunFor(1.05);
    EXPECT_FALSE(Indicator()) << "a connection hides it";
    network().SetOnline(false);
    RunFor(1.05);
    EXPECT_TRUE(Indicator());
}

} // namespace
} // namespace heft::test
