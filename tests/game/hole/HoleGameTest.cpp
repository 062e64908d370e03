// The hole game on small maps made in the tests: how it starts and ends (and reports both),
// the countdown and extra time, what the vision cone captures, growth, boosts and walls.

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraOffsetExtension.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerPrefSave.h"
#include "game/hole/FieldOfView.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/hole/PlayerMove.h"
#include "game/hole/PlayerScale.h"
#include "game/hole/WallBadges.h"
#include "game/maps/ItemWeight.h"
#include "game/maps/WallController.h"
#include "game/maps/WeightModels.h"
#include "tests/game/hole/HoleFixture.h"

#include <fmt/format.h>
#include <fstream>
#include <glm/geometric.hpp>

namespace heft::test {
namespace {

using Observer::EventDispatcher;

// In view from the spawn (0, -6) facing +z, and out of view behind it.
constexpr float kAheadZ = -3.5f;
// Both lie 2.5 m from the spawn, so only the facing decides which weight is captured. Tests that
// need a map to stay uncleared put a weight here.
constexpr float kBehindZ = -8.5f;

class HoleGameTest : public HoleFixture {
protected:
    std::vector<ItemWeight*> Weights() {
        std::vector<ItemWeight*> found;
        manager().objMap->GetComponentsInChildren(found);
        return found;
    }
    // The length of the countdown in seconds, from the upgrade row of the stored timer level at
    // the moment of the call.
    float TimerTime() const { return float(Upgrade(PlayerPrefSave::LevelTimer()).Time); }
    const DataUpgrade& Upgrade(int row) const {
        return content.dataGame.DataUpgrade[static_cast<std::size_t>(row)];
    }
};

// Follows one capture through its two stages: at 0.15 s the weight has been seen but is still
// counted, and by 0.4 s it has arrived, lowering the count and adding its experience times the
// power of row 0. The weight behind stays, so the count ends at 1 and not 0.
TEST_F(HoleGameTest, WeightsInViewAreCapturedBeforeTheFirstTapAndCountUntilTheyArrive) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kAheadZ), Weight(0, 0, kBehindZ)};
    StartHole(map);
    EXPECT_FALSE(manager().isStartGame);
    EXPECT_EQ(manager().WeightsLeft(), 2);
    RunFor(0.15); // one search: the weight ahead is seen and jumps
    EXPECT_EQ(manager().WeightsLeft(), 2) << "a weight in flight still counts";
    RunFor(0.25);
    EXPECT_EQ(manager().WeightsLeft(), 1);
    EXPECT_FLOAT_EQ(manager().ExpCurrent, content.DataWeight[0].exp * Upgrade(0).Power);
    EXPECT_FLOAT_EQ(DataManager::instance->totalPowerCurrent, manager().ExpCurrent);
}

// The countdown moves in whole seconds after the tap. The steps at 1, 2 and 3 s find a weight
// left; the turn at 3.5 s lets it be captured by 3.9 s, and the step at 4 s is the first to find
// the map empty. That is why the post is expected 4.0 s after the tap and not at the moment of
// capture.
TEST_F(HoleGameTest, LevelZeroHasNoClockAndEndsAtTheFirstStepAfterTheLastWeight) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kBehindZ)};
    StartHole(map, 0);
    EXPECT_FALSE(manager().objTimer->activeSelf()) << "no timer on level 0";
    Tap();
    const double tapped = Time::GameTime();
    EXPECT_TRUE(manager().isStartGame);
    EXPECT_FALSE(manager().objTimer->activeSelf());
    RunFor(3.5);
    EXPECT_EQ(Posts(EventID::OnShowUiTimeup), 0) << "a weight is left";
    EXPECT_FLOAT_EQ(manager().time, TimerTime()) << "the time never runs down on level 0";
    player().transform.SetRotation(Math::Euler(Vec3(0, 180, 0))); // now it sees the weight
    RunFor(0.4);
    EXPECT_EQ(manager().WeightsLeft(), 0);
    EXPECT_EQ(Posts(EventID::OnShowUiTimeup), 0) << "the end waits for the countdown step";
    RunFor(1.0);
    ASSERT_EQ(Posts(EventID::OnShowUiTimeup), 1);
    EXPECT_TRUE(TimeUpPayloads()[0]) << "true: the map was cleared";
    // 0.05 s is three frames, enough for the frame or so between the start of play and `tapped`,
    // which is read after the tap's release.
    EXPECT_NEAR(LastPostTime(EventID::OnShowUiTimeup) - tapped, 4.0, 0.05) << "at a whole countdown step";
    EXPECT_EQ(manager().time, 0);
}

TEST_F(HoleGameTest, TheStartOfPlayAndAClearedMapAreReportedWithTheCurrentLevel) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kAheadZ)};
    StartHole(map, 2);
    // Half a second is enough for the search and the flight, so the map is already empty when play
    // starts and the first countdown step, one second later, ends it.
    RunFor(0.5); // the weight ahead is absorbed before play
    Tap();
    RunFor(1.1);
    ASSERT_EQ(Posts(EventID::OnShowUiTimeup), 1);
    AnalyticsSink* sink = engine().GetSystem<AnalyticsSink>();
    // The events are read back from the sink's file, so what it still holds must be written out
    // first.
    sink->Flush();
    std::ifstream in(sink->filePath());
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    // Exactly two, in this order: absorbing the weight before play reports nothing of its own.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "StartLevel");
    EXPECT_EQ(events[1]["name"], "ClearMap");
    for (const nlohmann::json& e : events)
        EXPECT_EQ(e["params"]["levelcurrent"], 2);
}

// The weight behind the character keeps the map from being cleared, so only the clock can end the
// level.
TEST_F(HoleGameTest, ANormalLevelRunsOutOfTimeTSecondsAfterTheFirstTap) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kBehindZ)};
    StartHole(map, 1);
    EXPECT_TRUE(manager().objTimer->activeSelf());
    Tap();
    const double tapped = Time::GameTime();
    const float T = TimerTime();
    // Stops between two countdown steps. With T = 30, 29.5 s have passed and 29 steps are done, so
    // 1 is left; the next step, at 30 s, ends the level.
    RunFor(T - 0.5);
    EXPECT_EQ(Posts(EventID::OnShowUiTimeup), 0);
    EXPECT_NEAR(manager().time, 1.0f, 1e-4f);
    RunFor(1.0);
    ASSERT_EQ(Posts(EventID::OnShowUiTimeup), 1);
    EXPECT_FALSE(TimeUpPayloads()[0]) << "false: the time ran out";
    EXPECT_NEAR(LastPostTime(EventID::OnShowUiTimeup) - tapped, T, 0.05);
    EXPECT_TRUE(manager().outOfTime);
    EXPECT_FLOAT_EQ(manager().imgTime->fillAmount, 0.0f);
}

// A normal level with this map would end at the first countdown step. Two seconds cover two such
// steps without a post, and the further T seconds run past the end of the clock, where the bonus
// topic replaces the time-up one.
TEST_F(HoleGameTest, ABonusLevelIgnoresAClearedMapAndEndsWithTheBonusTopic) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kAheadZ)};
    StartHole(map, 1, true);
    Tap();
    RunFor(2.0);
    EXPECT_EQ(manager().WeightsLeft(), 0);
    EXPECT_EQ(Posts(EventID::OnShowUiTimeup), 0);
    RunFor(TimerTime());
    EXPECT_EQ(Posts(EventID::OnShowUIBonus), 1);
    EXPECT_EQ(Posts(EventID::OnShowUiTimeup), 0);
}

// Extra time adds to originTime in both cases, but only the post made after the time was out
// starts a new countdown. If the first post started one too, two would run side by side and the
// time-up would be posted early or twice.
TEST_F(HoleGameTest, ExtraTimeRestartsTheCountdownOnlyWhenTheTimeWasOut) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kBehindZ)};
    StartHole(map, 1);
    Tap();
    const float T = TimerTime();
    RunFor(5.0);
    EventDispatcher::Instance().PostEvent(EventID::OnAdsTime, 10.0f); // while running: just longer
    EXPECT_FLOAT_EQ(manager().originTime, T + 10);
    // Five seconds are already played, so this reaches T + 10.5 in all, half a second past the
    // lengthened end.
    RunFor(T + 10 - 5 + 0.5);
    EXPECT_EQ(Posts(EventID::OnShowUiTimeup), 1) << "one countdown, ten seconds longer";

    EventDispatcher::Instance().PostEvent(EventID::OnAdsTime, 15.0f); // the revive
    EXPECT_FALSE(manager().outOfTime);
    EXPECT_FLOAT_EQ(manager().originTime, T + 25);
    Step();
    // The ring shows the time left over all the time ever given: with T = 30 it restarts at 15 /
    // 55, about 0.27, rather than full.
    EXPECT_NEAR(manager().imgTime->fillAmount, 15.0f / (T + 25), 1e-4f);
    RunFor(14.5);
    EXPECT_EQ(Posts(EventID::OnShowUiTimeup), 1);
    RunFor(1.0);
    EXPECT_EQ(Posts(EventID::OnShowUiTimeup), 2);
}

// The crate covers x from -0.6 to 0.6 and z from -4.4 to -4.0, across the straight line from the
// spawn to the weight. From (2, -6) the line passes the crate's depth at x between about 1.09 and
// 0.86, clear of its side, and the weight is some 30 degrees off straight ahead, still within the
// opening.
TEST_F(HoleGameTest, AWeightBehindAnObstacleIsCapturedOnceItCanBeSeen) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, -2.5f)};
    MapObstacle crate;
    crate.x = 0;
    crate.z = -4.2f;
    crate.w = 1.2f;
    crate.h = 2.0f;
    crate.d = 0.4f;
    map.obstacles = {crate};
    StartHole(map);
    RunFor(1.0);
    EXPECT_EQ(manager().WeightsLeft(), 1) << "hidden behind the crate";
    player().transform.SetPosition(Vec3(2.0f, 0, -6)); // a step to the side: in sight
    RunFor(0.5);
    EXPECT_EQ(manager().WeightsLeft(), 0);
}

// The limit is exclusive: an angle equal to half the opening is outside.
TEST_F(HoleGameTest, AWeightExactlyOnTheConesEdgeIsNotCaptured) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 2.5f, -3.5f)};
    StartHole(map);
    FieldOfView& fov = cone();
    ItemWeight* w = Weights().at(0);
    // The angle the cone measures, worked out the way it does.
    const Vec3 origin = fov.transform().Position();
    const Vec3 toTarget = w->transform().Position() - origin;
    const float edge = Math::Angle(fov.transform().Forward(), toTarget / glm::length(toTarget));
    // viewAngle is the whole opening, half to each side, so twice the measured angle puts the edge
    // exactly on the weight. The later 0.1 degrees widen each side by 0.05, enough to take it in.
    fov.viewAngle = 2 * edge;
    RunFor(0.5);
    EXPECT_EQ(manager().WeightsLeft(), 1);
    fov.viewAngle = 2 * edge + 0.1f;
    RunFor(0.5);
    EXPECT_EQ(manager().WeightsLeft(), 0);
}

// Weights that touch the character, light and heavy, straight ahead or to one side within the
// opening, and ones he stands over: the cone looks from the height of the weights' middles,
// so at arm's length they are as much in view as farther off.
struct Touching {
    // An index into the weight table, which also sets the size and the size level needed to lift
    // it.
    int kind;
    float bearing; // degrees from straight ahead, inside half the opening
    float gap;     // metres between the capsule and the weight's near side; < 0 overlaps
};

class TouchingWeightTest : public HoleGameTest, public ::testing::WithParamInterface<Touching> {};

TEST_P(TouchingWeightTest, IsCaptured) {
    constexpr float kCapsuleRadius = 0.4f; // the character controller's
    const Touching& c = GetParam();
    // Stored before StartHole, so that set-up already sees it; otherwise the heavier kinds would
    // be refused for their weight and the test would say nothing about the view.
    PlayerPrefSave::LevelSize(9); // strong enough for every kind
    const float reach = kCapsuleRadius + c.gap + WeightModels::Size(c.kind).z / 2;
    const float a = c.bearing * Math::kDeg2Rad;
    MapData map = EmptyMap();
    map.weights = {Weight(c.kind, std::sin(a) * reach, map.spawnZ + std::cos(a) * reach)};
    StartHole(map);
    RunFor(0.5);
    EXPECT_EQ(manager().WeightsLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchingWeightTest,
                         ::testing::Values(Touching{0, 0, 0.02f}, Touching{2, 0, 0.02f},
                                           Touching{9, 0, 0.02f}, Touching{0, 35, 0.02f},
                                           Touching{2, -35, 0.02f}, Touching{7, 30, 0.02f},
                                           Touching{2, 0, -0.45f}, Touching{0, 0, -0.3f}),
                         [](const auto& info) {
                             // Test names may hold only letters and digits and must differ within
                             // the suite, so a minus sign is spelled out: kind 2 at -35 degrees
                             // becomes Kind2AtMinusDegrees35Touching. The last word keeps apart
                             // two cases of the same kind and bearing.
                             const Touching& t = info.param;
                             return fmt::format("Kind{}At{}Degrees{}", t.kind, t.bearing < 0 ? "Minus" : "",
                                                int(std::abs(t.bearing))) +
                                    (t.gap < 0 ? "Overlapping" : "Touching");
                         });

// The character starts at size level 0 and the weight is of kind 3, so it is seen at each search
// but not taken. The flash is posted again for as long as it stays in view.
TEST_F(HoleGameTest, ATooHeavyWeightInViewFlashesTenTimesASecond) {
    MapData map = EmptyMap();
    map.weights = {Weight(3, 0, kAheadZ)};
    StartHole(map);
    // Lets the first frames pass before the count is taken. The tolerance of 1 below covers a
    // flash that falls on either end of the second.
    RunFor(0.05);
    const int before = Posts(EventID::OnChangeColorMaterial);
    RunFor(1.0);
    EXPECT_NEAR(Posts(EventID::OnChangeColorMaterial) - before, 10, 1);
    EXPECT_EQ(manager().WeightsLeft(), 1);
    EXPECT_TRUE(Weights().at(0)->gameObject().GetComponent<Collider>()->enabled());
}

TEST_F(HoleGameTest, AWeightTooHeavyToLiftShowsAPadlockUntilTheCharacterIsStrongEnough) {
    MapData map = EmptyMap();
    // One of each of the three lightest kinds, all behind the character so that none is captured
    // while the padlocks are checked.
    map.weights = {Weight(0, 3, kBehindZ), Weight(2, 0, kBehindZ), Weight(1, -3, kBehindZ)};
    StartHole(map);
    Step();
    // Null when no weight of that kind is left or when it has no padlock. A padlock that has been
    // opened stays as an inactive child and is still found, so null and inactive mean different
    // things here.
    const auto padlock = [&](int kind) -> const GameObject* {
        for (ItemWeight* w : Weights())
            if (w->idWeight == kind)
                if (const Transform* lock = w->transform().Find("Padlock")) return &lock->gameObject();
        return nullptr;
    };
    EXPECT_EQ(padlock(0), nullptr) << "every size level lifts the lightest kind";
    ASSERT_NE(padlock(1), nullptr);
    ASSERT_NE(padlock(2), nullptr);
    EXPECT_TRUE(padlock(1)->activeSelf());
    EXPECT_TRUE(padlock(2)->activeSelf());
    EXPECT_NEAR(Math::Angle(padlock(2)->transform.Forward(), Vec3(0, 0, 1)), 0.0f, 0.01f)
        << "square to the camera whatever the weight's yaw";
    PlayerPrefSave::LevelSize(1); // a Size upgrade: size level 1
    // The stored level alone does not refresh the padlocks; they are checked again after this
    // topic. Kind 1 opens at size level 1 and kind 2 only at level 2.
    EventDispatcher::Instance().PostEvent(EventID::OnChangeLevel);
    EXPECT_FALSE(padlock(1)->activeSelf());
    EXPECT_TRUE(padlock(2)->activeSelf());
    PlayerPrefSave::LevelSize(2);
    EventDispatcher::Instance().PostEvent(EventID::OnChangeLevel);
    EXPECT_FALSE(padlock(2)->activeSelf());
}

// The ring shows under the character on screen, clear of the weights that arc down onto him:
// it follows a point before his feet, towards the camera (-z), whichever way he faces.
TEST_F(HoleGameTest, TheTimerRingSitsBeforeTheFeetWhicheverWayTheCharacterFaces) {
    StartHole(EmptyMap());
    for (const float yaw : {0.0f, 90.0f, 200.0f}) {
        player().transform.SetEulerAngles({0, yaw, 0});
        // The ring's point is brought up to date in a frame, so each turn needs a step before it
        // is read.
        Step();
        const Vec3 feet = player().transform.Position();
        const Vec3 ring = manager().targetPosTime->Position();
        EXPECT_NEAR(ring.x, feet.x, 1e-4f) << yaw;
        EXPECT_NEAR(ring.y, feet.y, 1e-4f) << yaw;
        // An offset that turned with the character would lie to his side at a yaw of 90 and behind
        // this limit at 200, so the three yaws together show that it is fixed in world directions.
        EXPECT_LT(ring.z, feet.z - 1.0f) << yaw;
    }
}

// The level rises by at most one per call of UpExp, even when the experience would pay for more.
// The surplus is kept: the second call passes the next threshold with the lightest weight.
TEST_F(HoleGameTest, OneWeightRaisesTheSizeLevelOnceHoweverManyThresholdsItPasses) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kBehindZ)};
    StartHole(map);
    Tap(); // before the first tap each change of level restarts the experience
    const int posts = Posts(EventID::OnChangeLevel);
    manager().UpExp(5); // far beyond the next two thresholds
    EXPECT_EQ(manager().levelSize, 1);
    EXPECT_EQ(DataManager::instance->LevelSize, 1);
    // At size level 1 the next goal is the threshold in row 2, one row above the level just
    // reached.
    EXPECT_FLOAT_EQ(manager().ExpNeed, Upgrade(2).ExpLevel);
    EXPECT_EQ(Posts(EventID::OnChangeLevel), posts + 1);
    manager().UpExp(0);
    EXPECT_EQ(manager().levelSize, 2) << "the next weight gains the next level";
}

// Two counters are told apart here. The manager's levelSize goes on rising with each weight past
// the threshold, while the data manager's LevelSize, which picks the table rows, stays at the last
// weight kind.
TEST_F(HoleGameTest, AtTheSizeLimitEveryWeightStillPostsAChangeOfLevel) {
    const int limit = static_cast<int>(content.DataWeight.size()) - 1;
    PlayerPrefSave::LevelSize(limit);
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kBehindZ)};
    StartHole(map);
    EXPECT_EQ(DataManager::instance->LevelSize, limit);
    Tap();
    // Feeds the heaviest kind until the experience stands at or above what is needed even after a
    // call, so that each weight afterwards passes the threshold. The bound of 1000 keeps a change
    // in the tables from hanging the test; the assertion below then reports it.
    for (int i = 0; i < 1000 && manager().ExpCurrent < manager().ExpNeed; ++i)
        manager().UpExp(limit);
    ASSERT_GE(manager().ExpCurrent, manager().ExpNeed);
    const int posts = Posts(EventID::OnChangeLevel);
    const int gained = manager().levelSize;
    for (int i = 0; i < 3; ++i)
        manager().UpExp(0);
    EXPECT_EQ(Posts(EventID::OnChangeLevel), posts + 3);
    EXPECT_EQ(manager().levelSize, gained + 3);
    EXPECT_EQ(DataManager::instance->LevelSize, limit);
}

// Each boost is a factor of 1.5 on the tuning value times the current row, worked out anew at a
// change of level. Multiplying the boosted value again would give 2.25 times, and dropping the
// boost would give 1; both fail the last two checks.
TEST_F(HoleGameTest, TheMagnetAndTheSpeedBoostLastThroughLaterLevels) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kBehindZ)};
    StartHole(map);
    const float origin = content.hole.viewRadius;
    EventDispatcher::Instance().PostEvent(EventID::OnUseMagnet);
    EventDispatcher::Instance().PostEvent(EventID::OnUseBoostSpeed);
    EXPECT_FLOAT_EQ(cone().viewRadius, 1.5f * origin * Upgrade(0).Size);
    EXPECT_TRUE(cone().fxMagnet->activeSelf());
    EXPECT_FLOAT_EQ(move()._speed, content.hole.originSpeed * Upgrade(0).Speed * 1.5f);
    // Kind 3 carries enough experience for the first threshold, and one call raises one level, so
    // row 1 applies afterwards.
    manager().UpExp(3); // one size level up
    ASSERT_EQ(DataManager::instance->LevelSize, 1);
    EXPECT_FLOAT_EQ(cone().viewRadius, 1.5f * origin * Upgrade(1).Size);
    EXPECT_FLOAT_EQ(move()._speed, content.hole.originSpeed * Upgrade(1).Speed * 1.5f);
}

// The offset is negative because the camera moves backwards. A Size of 2, for example, would give
// a target of -400, which takes two seconds from 0.
TEST_F(HoleGameTest, TheCameraPullsBackTwoHundredUnitsPerSizeAtTwoHundredASecond) {
    PlayerPrefSave::LevelSize(3);
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, kBehindZ)};
    StartHole(map);
    const float target = -200 * Upgrade(3).Size;
    EXPECT_FLOAT_EQ(growth().targetOffsetCamera, target);
    const float started = growth().currentOffset;
    RunFor(0.5);
    // Half a second at 200 units a second is 100 units; the tolerance of 4 is a little more than
    // one frame's step of 3.3.
    EXPECT_NEAR(growth().currentOffset - started, -100, 4) << "200 units a second";
    // Size seconds cover 200 times Size units, the whole way from 0, so with the half second
    // before there is time to spare.
    RunFor(Upgrade(3).Size);
    EXPECT_LE(growth().currentOffset, target);
    // The offset moves by whole frame steps and stops once it has reached or passed the target, so
    // it may end up to 3.3 units beyond it but no more.
    EXPECT_GT(growth().currentOffset, target - 200 * 1.0f / 60.0f - 1e-3f) << "stops within one frame's step";
    auto* offset = growth().virtualCamera->gameObject().GetComponent<CameraOffsetExtension>();
    EXPECT_FLOAT_EQ(offset->offset.z, growth().currentOffset);
}

// Walks the character straight ahead (+z) with the joystick for `seconds`.
class WallTest : public HoleGameTest {
protected:
    // The tap comes first because play has to be started before the joystick moves him. The second
    // press is held at 500 and dragged to 800, repeated each frame at 60 frames a second, so 1.5
    // seconds make 90 moves. The release at the end lets go of the stick.
    void WalkAhead(double seconds) {
        Tap();
        input->QueueDown(Vec2(540, 500));
        Step();
        for (int i = 0; i < int(seconds * 60); ++i) {
            input->QueueMove(Vec2(540, 800)); // up the screen: world +z
            Step();
        }
        input->QueueUp(Vec2(540, 800));
        Step();
    }
    // The weight behind the spawn keeps the level going: with none left, the first countdown step
    // would end it in the middle of the walk. The wall stands three metres ahead of the spawn.
    MapData WallMap(int level) {
        MapData map = EmptyMap();
        map.weights = {Weight(0, 0, kBehindZ)};
        MapWall wall;
        wall.level = level;
        wall.x = 0;
        wall.z = -3;
        map.walls = {wall};
        return map;
    }
    int Walls() {
        std::vector<WallController*> walls;
        manager().objMap->GetComponentsInChildren(walls);
        return static_cast<int>(walls.size());
    }
};

// Equal levels are enough to break through. Being past z = -3, the wall's middle, shows that the
// way was really open.
TEST_F(WallTest, AWallOfTheSizeLevelBreaksAndOneStrongerOnlyFlashes) {
    PlayerPrefSave::LevelSize(1);
    StartHole(WallMap(1));
    WalkAhead(1.5);
    EXPECT_EQ(Walls(), 0) << "strong enough: broken";
    EXPECT_GT(player().transform.Position().z, -3.0f) << "and walked on through";
}

// One level short is the closest case that must fail. The character has to stay before the wall's
// middle, and the flash count is compared with the one taken before the walk, as set-up may have
// posted some.
TEST_F(WallTest, AWallOneLevelTooStrongStopsTheCharacterAndFlashes) {
    PlayerPrefSave::LevelSize(1);
    StartHole(WallMap(2));
    const int before = Posts(EventID::OnChangeColorMaterial);
    WalkAhead(1.5);
    EXPECT_EQ(Walls(), 1);
    EXPECT_GT(Posts(EventID::OnChangeColorMaterial), before);
    EXPECT_LT(player().transform.Position().z, -3.0f) << "held up by the wall";
}

// A wall's strength stays readable at the edge of the frame: a badge pinned inside the frame
// while the wall straddles the edge, none while the wall is in full view or off screen, and
// none once it is broken.
TEST_F(WallTest, AWallAtTheEdgeOfTheFrameShowsItsStrengthPinnedInsideIt) {
    // Only the weight of this map is used; its single wall is replaced by three of level 0.
    MapData map = WallMap(0);
    const float at[] = {0.0f, 5.0f, 9.0f}; // in full view, across the right edge, off screen
    map.walls.clear();
    for (const float x : at) {
        MapWall wall;
        wall.x = x;
        wall.z = -3;
        map.walls.push_back(wall);
    }
    StartHole(map);
    RunFor(1.5); // the camera has pulled back
    const Camera* camera = Camera::main(engine());
    ASSERT_NE(camera, nullptr);
    // A wall of level 0 is two metres wide, so the one at x = 5 reaches from 4 to 6. A viewport x
    // of 1 is the right edge of the frame, and these two checks stop the test if the camera no
    // longer cuts through that wall.
    ASSERT_LT(camera->WorldToViewportPoint({4.0f, 0.8f, -3}).x, 1.0f)
        << "the wall at x = 5 straddles the edge";
    ASSERT_GT(camera->WorldToViewportPoint({6.0f, 0.8f, -3}).x, 1.0f);
    std::vector<GameObject*> badges;
    const Transform* holeCanvas = manager().objTimer->transform.Parent();
    ASSERT_NE(holeCanvas->Find("WallBadges"), nullptr);
    for (Transform* t : holeCanvas->Find("WallBadges")->Children())
        badges.push_back(&t->gameObject());
    // There is one badge for each wall, in the order of the map's walls, and hidden ones stay in
    // the list as inactive objects. The indices below depend on that order.
    ASSERT_EQ(badges.size(), 3u);
    EXPECT_FALSE(badges[0]->activeSelf()) << "its own badge is in full view";
    EXPECT_TRUE(badges[1]->activeSelf()) << "pinned at the edge";
    EXPECT_FALSE(badges[2]->activeSelf()) << "off screen";
    const Canvas* canvas = badges[1]->GetComponentInParent<Canvas>();
    const Vec2 pinned = badges[1]->GetComponent<RectTransform>()->anchoredPosition();
    // anchoredPosition is counted from the middle of the canvas here, so the limit is half the
    // width less the margin, with 0.01 for rounding.
    EXPECT_LE(std::abs(pinned.x), canvas->size().x / 2 - WallBadges::kEdgeMargin + 0.01f);
    EXPECT_GT(pinned.x, 0.0f);
    EXPECT_EQ(badges[1]->GetComponentInChildren<Label>()->text, "0");

    std::vector<WallController*> walls;
    manager().objMap->GetComponentsInChildren(walls);
    // Removes the walls at 5 and 9 directly, without walking there, so the camera stays put and
    // only the loss of the wall can hide the badge.
    for (WallController* wall : walls)
        if (wall->transform().Position().x > 4) Destroy(&wall->gameObject());
    RunFor(0.1);
    EXPECT_FALSE(badges[1]->activeSelf()) << "broken";
}

// Needs no map or hole scene: ChangeScale works on a lone component with its level set.
class WallControllerTest : public EngineFixture {};

TEST_F(WallControllerTest, ChangeScaleGrowsTheWallAboutThirtyPercentPerLevel) {
    // The first three are powers of 1.3, but level 3 is 2.2 and not 1.3 cubed, 2.197; the
    // tolerance of one millionth tells the two apart.
    const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 1.3f}, {2, 1.69f}, {3, 2.2f}};
    for (const auto& [level, scale] : cases) {
        auto* wall = CreateGameObject("Wall")->AddComponent<WallController>();
        wall->LevelNeedDestroy = level;
        wall->ChangeScale();
        EXPECT_NEAR(wall->transform().LocalScale().x, scale, 1e-6f) << "level " << level;
        // Only x is held to the table; y and z just have to agree with each other.
        EXPECT_EQ(wall->transform().LocalScale().y, wall->transform().LocalScale().z);
    }
}

} // namespace
} // namespace heft::test
