// The joystick and the walk on an empty map, driven by touches as a player's: the drag with the
// base trailing the finger or fixed where it went down, the stick held while the time is out,
// the motion kept in the air, the facing kept on release, the 0.2 s blend ramps, and the spin
// when a wall breaks.

#include "game/hole/PlayerMove.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayerPrefSave.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/hole/Joystick.h"
#include "tests/game/hole/HoleFixture.h"

#include <glm/geometric.hpp>

namespace heft::test {
namespace {

constexpr float kRadius = 130; // the base's 260 units × the tuning's range of 0.5
constexpr Vec2 kCanvasCentre{540, 960};

// Canvas positions agree to well under a unit (screen to canvas rounds).
float Apart(Vec2 a, Vec2 b) {
    return glm::length(a - b);
}

class PlayerMoveTest : public HoleFixture {
protected:
    // Play started on an empty map, the finger not yet down.
    void StartPlay() {
        MapData map = EmptyMap();
        MapWeight weight;
        weight.x = 0;
        weight.z = -8.5f; // behind the spawn: out of sight, so the level stays on
        map.weights = {weight};
        StartHole(map);
        Tap();
    }
    Joystick& stick() { return *manager().objJoystick->GetComponent<Joystick>(); }
    // Screen pixels to the joystick's canvas units (the reference canvas, centred).
    static Vec2 Canvas(Vec2 screen) { return screen - kCanvasCentre; }
    void Down(Vec2 at) {
        input->QueueDown(at);
        Step();
    }
    void Hold(Vec2 at, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input->QueueMove(at);
            Step();
        }
    }
    void Up(Vec2 at) {
        input->QueueUp(at);
        Step();
    }
    Vec2 Base() { return stick().center->anchoredPosition(); }
    Vec2 Knob() { return stick().knob->anchoredPosition(); }
    Vec3 Position() { return player().transform.Position(); }
    float Velocity() { return move().anim->GetFloat("velocity"); }
};

// With fixedJoystick off and on.
class JoystickDragTest : public PlayerMoveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JoystickDragTest, ADragPastTheRadiusPullsTheBaseAlongUnlessTheStickIsFixed) {
    const Vec2 down{540, 500}, right{940, 500}, upRight{940, 900};
    const bool fixed = GetParam();
    {
        StartPlay();
        stick().fixedJoystick = fixed;
        Down(down);
        EXPECT_LT(Apart(Base(), Canvas(down)), 1e-3f);
        EXPECT_LT(Apart(Knob(), Canvas(down)), 1e-3f);
        for (const Vec2 finger : {right, upRight}) {
            const Vec2 baseBefore = Base();
            Hold(finger);
            EXPECT_NEAR(glm::length(Knob() - Base()), kRadius, 1e-3f) << "the knob stops at the radius";
            if (fixed) {
                EXPECT_LT(Apart(Base(), Canvas(down)), 1e-3f) << "the base stays where the finger went down";
            } else {
                EXPECT_LT(Apart(Knob(), Canvas(finger)), 1e-3f) << "the knob under the finger";
                EXPECT_NEAR(Apart(Base(), Canvas(finger)), kRadius, 1e-3f) << "the base trails at r";
            }
            const Vec2 towards = glm::normalize(Canvas(finger) - (fixed ? Base() : baseBefore));
            EXPECT_NEAR(stick().direction.x, fixed ? towards.x : glm::normalize(Knob() - Base()).x, 1e-4f);
            EXPECT_NEAR(stick().direction.y, fixed ? towards.y : glm::normalize(Knob() - Base()).y, 1e-4f);
            EXPECT_NEAR(glm::length(stick().direction), 1, 1e-5f);
        }
        Up(upRight);
        EXPECT_EQ(stick().direction, Vec2(0.0f));
        EXPECT_FALSE(stick().center->gameObject().activeSelf()) << "hidden on release";
    }
}

INSTANTIATE_TEST_SUITE_P(Stick, JoystickDragTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fixed" : "Floating"; });

// A finger that goes down and lifts within one frame (a quick tap on a slow phone) leaves no
// stick on the screen.
TEST_F(PlayerMoveTest, AFingerDownAndUpInOneFrameLeavesNoStickShown) {
    StartPlay();
    input->QueueDown({540, 500});
    input->QueueUp({540, 500});
    Step();
    EXPECT_FALSE(stick().center->gameObject().activeSelf());
    EXPECT_FALSE(stick().knob->gameObject().activeSelf());
    EXPECT_EQ(stick().direction, Vec2(0.0f));
}

TEST_F(PlayerMoveTest, WhileTheTimeIsOutAHeldStickMovesNothing) {
    StartPlay();
    Down({540, 500});
    Hold({540, 900}, 30);
    ASSERT_GT(glm::length(stick().direction), 0.99f) << "it walks while there is time";
    manager().time = 0;
    Hold({540, 900});
    const Vec3 at = Position();
    Hold({540, 900}, 60);
    EXPECT_EQ(stick().direction, Vec2(0.0f));
    EXPECT_NEAR(Position().x, at.x, 1e-4f);
    EXPECT_NEAR(Position().z, at.z, 1e-4f);
}

TEST_F(PlayerMoveTest, InTheAirTheLastGroundedMotionHoldsAndTheStickChangesNothing) {
    StartPlay();
    Down({540, 500});
    Hold({540, 900}, 20); // walking +z
    const float speed = move()._speed;
    player().transform.SetPosition(Position() + Vec3(0, 3, 0)); // off a ledge
    Hold({940, 500});                                           // the stick turns right
    const Vec3 lifted = Position();
    Hold({940, 500}, 12); // 0.2 s, still falling
    EXPECT_NEAR(Position().x, lifted.x, 1e-3f) << "no sideways motion in the air";
    EXPECT_NEAR(Position().z - lifted.z, speed * 0.2f, 0.05f) << "still walking +z";
    EXPECT_LT(Position().y, lifted.y);
    Hold({940, 500}, 60); // landed: the stick counts again
    const Vec3 landed = Position();
    const Vec2 d = stick().direction;
    ASSERT_GT(d.x, 0.5f) << "the stick points right";
    Hold({940, 500}, 12);
    EXPECT_NEAR(Position().x - landed.x, speed * 0.2f * d.x, 0.02f) << "walking with the stick on the ground";
    EXPECT_NEAR(Position().z - landed.z, speed * 0.2f * d.y, 0.02f);
}

TEST_F(PlayerMoveTest, ReleasingTheStickKeepsTheFacing) {
    StartPlay();
    Down({540, 500});
    Hold({940, 500}, 10); // walking +x
    Up({940, 500});
    Step(30);
    const Vec3 facing = player().transform.Forward();
    EXPECT_NEAR(facing.x, 1, 1e-4f);
    EXPECT_NEAR(facing.z, 0, 1e-4f);
}

TEST_F(PlayerMoveTest, TheWalkBlendRampsInAFifthOfASecondAndAShortHoldFallsFromJustUnderOne) {
    StartPlay();
    ASSERT_NE(move().anim, nullptr);
    constexpr float kStep = PlayerMove::kBlendRate * float(kFrame); // one frame's change
    Down({540, 500});
    Hold({540, 900}, 6); // 0.1 s held
    EXPECT_NEAR(Velocity(), 0.5f, kStep + 1e-4f) << "about 5 × the hold time";
    Up({540, 900});
    Step(); // the stick's output reaches the walk a frame later (it updates after the walk)
    EXPECT_NEAR(Velocity(), 1 - kStep, 1e-4f) << "restarts from smoothIdle, which each held frame set to 1";
    Step(10);
    EXPECT_GT(Velocity(), 0);
    Step(2);
    EXPECT_LE(Velocity(), 0) << "at 0 within 0.2 s";
    EXPECT_GE(Velocity(), -kStep) << "or past it by one frame's step";
    Step();
    EXPECT_EQ(Velocity(), 0) << "then held at 0";

    Down({540, 500});
    Hold({540, 900}, 11);
    EXPECT_LT(Velocity(), 1);
    Hold({540, 900}, 3);
    EXPECT_GE(Velocity(), 1);
    EXPECT_LE(Velocity(), 1 + kStep) << "the last step may pass 1 by one frame's step";
    Hold({540, 900}, 30);
    EXPECT_EQ(Velocity(), 1) << "then held at 1";
}

TEST_F(PlayerMoveTest, BreakingAWallSpinsTheModelThreeTurnsInSixTenthsOfASecondThenWalksOn) {
    PlayerPrefSave::LevelSize(1);
    MapData map = EmptyMap();
    MapWeight weight;
    weight.z = -8.5f;
    map.weights = {weight};
    MapWall wall;
    wall.level = 1;
    wall.z = -5;
    map.walls = {wall};
    StartHole(map);
    Tap();
    Animator& anim = *move().anim;
    Down({540, 500});
    double brokeAt = -1;
    for (int i = 0; i < 120 && brokeAt < 0; ++i) {
        Hold({540, 900});
        if (anim.CurrentStateName() == "Spin") brokeAt = Time::GameTime();
    }
    ASSERT_GT(brokeAt, 0) << "the wall broke and the spin began";
    Up({540, 900});
    RunFor(0.3);
    const float halfway = anim.transform().LocalEulerAngles().y;
    EXPECT_NE(std::abs(halfway), 0.0f) << "turning";
    EXPECT_EQ(anim.CurrentStateName(), "Spin");
    RunFor(0.35);
    EXPECT_NEAR(std::remainder(anim.transform().LocalEulerAngles().y, 360.0f), 0, 0.5f)
        << "three whole turns";
    RunFor(0.3);
    EXPECT_NE(anim.CurrentStateName(), "Spin") << "the spin's end sets \"move\"";
}

} // namespace
} // namespace heft::test
