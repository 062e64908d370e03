// Chaos touches through the real input: they land on the shown controls (and elsewhere), never
// on a spared one and on an unaimed one only by chance, keep coming while game time stands
// still, and repeat for a seed.

#include "engine/platform/ChaosDriver.h"

#include "tests/engine/ui/UiTestScene.h"

#include <vector>

namespace heft::test {
namespace {

class ChaosDriverTest : public UiTestScene {
protected:
    // Runs chaos of `events` until it is done; returns where each finger went down.
    std::vector<Vec2> RunChaos(std::int64_t events, std::uint64_t seed) {
        ChaosDriver chaos(engine(), input(), {events, seed, {"ExitGame"}, {"Replay"}});
        std::vector<Vec2> downs;
        for (int frame = 0; frame < 200000 && !chaos.finished(); ++frame) {
            chaos.BeforeFrame();
            Step();
            if (input().GetPointerDown()) downs.push_back(input().PointerPosition());
        }
        EXPECT_TRUE(chaos.finished());
        sent = chaos.sent();
        return downs;
    }
    ChaosDriver::Sent sent;
};

TEST_F(ChaosDriverTest, TouchesTheShownControlsButNeverASparedOneEvenWhilePaused) {
    int play = 0, exitGame = 0, hidden = 0;
    ButtonAt("Play", {300, 400}, play);
    GameObject* exit = Control("ExitGame", {540, 1400}, {900, 700}); // a big target
    exit->AddComponent<Button>()->onClick.AddListener([&exitGame] { ++exitGame; });
    GroupFader* popup = Group("Popup");
    popup->alpha = 0; // faded out: its button shows nowhere
    ButtonAt("Hidden", {800, 400}, hidden, &popup->gameObject());
    engine().time.timeScale = 0;

    RunChaos(600, 3);
    EXPECT_EQ(sent.total(), 600);
    EXPECT_GT(sent.taps, 0);
    EXPECT_GT(sent.presses, 0);
    EXPECT_GT(sent.drags, 0);
    EXPECT_GT(sent.releases, 0);
    EXPECT_GT(play, 20) << "most places are on the one control it may touch";
    EXPECT_GT(sent.onControls, sent.total() / 3);
    EXPECT_EQ(exitGame, 0);
    EXPECT_EQ(hidden, 0);
    EXPECT_FALSE(input().GetPointer()) << "the finger is lifted at the end";
}

TEST_F(ChaosDriverTest, AnUnaimedControlIsHitOnlyWhereAPlaceAnywhereFallsOnIt) {
    int play = 0, replay = 0;
    ButtonAt("Play", {300, 400}, play);
    ButtonAt("Replay", {800, 1500}, replay); // the same size as Play
    RunChaos(600, 5);
    EXPECT_GT(replay, 0) << "a place anywhere on the screen may still fall on it";
    EXPECT_GT(play, 5 * replay) << "only Play is aimed at";
}

TEST_F(ChaosDriverTest, ASeedRepeatsItsTouchesAndAnotherSeedMakesOthers) {
    int clicks = 0;
    ButtonAt("Play", {540, 960}, clicks);
    const std::vector<Vec2> first = RunChaos(50, 7);
    EXPECT_EQ(RunChaos(50, 7), first);
    EXPECT_NE(RunChaos(50, 8), first);
}

} // namespace
} // namespace heft::test
