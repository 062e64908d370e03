// The duel's turn machine in the real duel scene: who is picked, damage and health from the
// power and the level's row, the sections, the waits, the enemy's draw and the results.

#include "game/duel/SlapController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/duel/EnemySlap.h"
#include "game/duel/PlayerSlap.h"
#include "tests/game/duel/DuelFixture.h"

#include <cmath>

namespace heft::test {
namespace {

// Level 2: no new weight; the enemy has 337.9 health, slaps for 299.75 and has skill row 1.
constexpr int kPlainLevel = 2;
// The checks compare health and damage with these, so they hold only while the content's row for
// this level keeps the same numbers. The attack is the enemy's Yellow damage: Red deals 0.8 of it,
// 239.8, and Green 1.2 of it, 359.7.
constexpr float kEnemyHealth = 337.9f, kEnemyAttack = 299.75f;
// Level 1 unlocks a weight when won (its enemy has 141.36 health).
constexpr int kNewWeightLevel = 1;
// Enough for one Yellow slap (400) to finish either enemy.
constexpr float kStrong = 4000;
// 0.025 s, a frame and a half at 60 a second: timed steps are only seen on frame boundaries, so a
// post may come a little after its exact moment.
constexpr double kFrameTolerance = 1.5 / 60;

class SlapControllerTest : public DuelFixture {
protected:
    // Every status posted from the `first`-th on, in order, with its time.
    std::vector<std::pair<StatusSlap, double>> Statuses(std::size_t first = 0) const {
        std::vector<std::pair<StatusSlap, double>> out;
        // PostsOf hands back a copy filtered by topic, so `first` counts status posts alone and
        // not the health posts between them. A `first` past the end gives an empty list.
        const std::vector<Post> all = PostsOf(EventID::OnUpdateUISlap);
        for (std::size_t i = first; i < all.size(); ++i)
            out.emplace_back(all[i].status, all[i].time);
        return out;
    }
    // Gives the enemy's skill these weights.
    void EnemyWeights(std::vector<float> weights) {
        // Two lookups lead to the weights: the level names its enemy's row, and that row names a
        // skill. The weights stand in the order Red, Yellow, Green, and the caller sets them
        // before StartDuel so that the duel starts with them.
        const DataSlap& row =
            content.dataGame
                .DataSlap[static_cast<std::size_t>(content.dataGame.DataLevel[kPlainLevel].Enemy)];
        content.skillLevels[static_cast<std::size_t>(row.EnemySkill)].percent = std::move(weights);
    }
    bool Fallen() { return player().isDie || enemy().isDie; }
};

TEST_F(SlapControllerTest, PicksTheShownFightersAndDerivesTheirHealthAndDamage) {
    constexpr int kLevelSize = 6; // a Muscle 2 row; level 2's enemy is Muscle 0
    StartDuel(kPlainLevel, 500, kLevelSize);
    EXPECT_EQ(controller().statusSlap, StatusSlap::Ready);
    ASSERT_EQ(controller().listPlayerSlap.size(), 4u);
    EXPECT_EQ(&player(), controller().listPlayerSlap[2]);
    EXPECT_EQ(&enemy(), controller().listEnemySlap[0]);
    // The controller talks to the fighters that are shown, and only those.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(controller().listPlayerSlap[i]->gameObject().activeInHierarchy(), i == 2) << i;
        EXPECT_EQ(controller().listEnemySlap[i]->gameObject().activeInHierarchy(), i == 0) << i;
    }
    EXPECT_FLOAT_EQ(player().Health(), 0.64f * 500);
    EXPECT_FLOAT_EQ(player().OriginHealth(), 0.64f * 500);
    EXPECT_FLOAT_EQ(enemy().Health(), kEnemyHealth);
    EXPECT_TRUE(PostsOf(EventID::OnUpdateHpSlap).empty()) << "the bars fill when the loading screen ends";

    OpenDuel();
    EXPECT_EQ(controller().statusSlap, StatusSlap::PlayerReadySlap);
    const std::vector<Post> bars = PostsOf(EventID::OnUpdateHpSlap);
    ASSERT_EQ(bars.size(), 2u);
    for (const Post& bar : bars) {
        EXPECT_FLOAT_EQ(bar.hp._valueCurrent, bar.hp._valueMax);
        EXPECT_FLOAT_EQ(bar.hp._valueMax, bar.hp.isPlayer ? 320.0f : kEnemyHealth);
    }
    EXPECT_NE(bars[0].hp.isPlayer, bars[1].hp.isPlayer);
    OpenDuel(); // a second loading end does not open the duel again
    EXPECT_EQ(PostsOf(EventID::OnUpdateUISlap).size(), 2u);
}

// `multiplier` scales the base damage, a tenth of the power; `state` is only the start of the
// animator state's name, since the test compares a prefix.
struct SectionCase {
    ColorSection section;
    float multiplier;
    bool normal;
    const char* state; // the slap the player's animator plays
};

class SlapSectionTest : public SlapControllerTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SlapSectionTest, TheSectionSetsTheSlapAndItsDamageWhichLandsAtTheHitMoment) {
    const SectionCase c = GetParam();
    constexpr float kPower = 100; // 10 a Yellow slap: the enemy survives it
    StartDuel(kPlainLevel, kPower);
    OpenDuel();
    // Slap fixes the section, the kind and the damage at once, but the enemy's health changes only
    // when the hit lands, so the checks before and after RunUntil look at two different moments.
    controller().Slap(c.section);
    EXPECT_EQ(controller().statusSlap, StatusSlap::Slap);
    EXPECT_EQ(controller().isNormalSlap, c.normal);
    // For 100 power the base is 10, so Red gives 8, Yellow 10 and Green 12, far below the enemy's
    // 337.9.
    EXPECT_FLOAT_EQ(controller().damagePlayer, kPower * 0.1f * c.multiplier);
    EXPECT_EQ(controller().LastSection(), c.section);
    Step(); // the animator takes the trigger
    // rfind with position 0 can match only at the start, so it returns 0 for any state name that
    // begins with `state`, whatever follows.
    EXPECT_EQ(player().anim->CurrentStateName().rfind(c.state, 0), 0u) << player().anim->CurrentStateName();
    EXPECT_FLOAT_EQ(enemy().Health(), kEnemyHealth) << "the hit waits for the palm";

    ASSERT_TRUE(RunUntil([&] { return enemy().Health() < kEnemyHealth; }, 3));
    EXPECT_FLOAT_EQ(enemy().Health(), kEnemyHealth - controller().damagePlayer);
    const Post last = PostsOf(EventID::OnUpdateHpSlap).back();
    EXPECT_FALSE(last.hp.isPlayer);
    EXPECT_FLOAT_EQ(last.hp._valueCurrent, enemy().Health());
    Step(); // the victim reacts to the kind of slap
    EXPECT_EQ(enemy().anim->CurrentStateName(), c.normal ? "GetNormalSlap" : "GetMegaSlap");
}

INSTANTIATE_TEST_SUITE_P(Sections, SlapSectionTest,
                         ::testing::Values(SectionCase{ColorSection::Red, 0.8f, true, "NormalSlap"},
                                           SectionCase{ColorSection::Yellow, 1.0f, true, "NormalSlap"},
                                           SectionCase{ColorSection::Green, 1.2f, false, "MegaSlap"}));

TEST_F(SlapControllerTest, TheTurnPassesFourSecondsAfterASlapAndTheEnemyAnswersOneSecondLater) {
    // The player has 448 health here, more than even a Green answer of 359.7 takes, so the duel
    // goes on whichever section the enemy draws. The Red tap below costs the enemy 56.
    StartDuel(kPlainLevel, 700); // the player's slaps do not finish the enemy
    OpenDuel();
    const double tap = Time::GameTime();
    const std::size_t before = Statuses().size();
    controller().Slap(ColorSection::Red);
    // Slap has already moved the status on, so this cannot hold at once: it waits for the player's
    // next turn, due at 9 s and well inside the limit of 12.
    ASSERT_TRUE(RunUntil([&] { return controller().statusSlap == StatusSlap::PlayerReadySlap; }, 12));
    const auto statuses = Statuses(before);
    ASSERT_EQ(statuses.size(), 4u);
    // Seconds counted from the tap: each slap keeps its turn for 4 s, and the enemy waits 1 s
    // before its own, so the turn is back after 4 + 1 + 4 = 9 s.
    const std::pair<StatusSlap, double> expected[] = {{StatusSlap::Slap, 0},
                                                      {StatusSlap::EnemyReadySlap, 4},
                                                      {StatusSlap::Slap, 5},
                                                      {StatusSlap::PlayerReadySlap, 9}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(statuses[i].first, expected[i].first) << i;
        EXPECT_NEAR(statuses[i].second - tap, expected[i].second, kFrameTolerance) << i;
    }
    EXPECT_TRUE(controller().IsPlayerTurn());
    EXPECT_LT(player().Health(), player().OriginHealth()) << "the enemy's slap landed";
}

TEST_F(SlapControllerTest, EnemyWeightsAllOnGreenAlwaysMegaSlapAndAllOnRedAlwaysRed) {
    const struct {
        std::vector<float> weights;
        ColorSection section;
        float multiplier;
    } cases[] = {{{0, 0, 100}, ColorSection::Green, 1.2f}, {{100, 0, 0}, ColorSection::Red, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ColorSectionName(c.section));
        EnemyWeights(c.weights);
        // 120 a Red slap: two leave the enemy standing; 960 health takes two of its Green ones.
        StartDuel(kPlainLevel, 1500);
        OpenDuel();
        for (int turn = 0; turn < 2; ++turn) {
            controller().Slap(ColorSection::Red);
            // EnemyReadySlap has to be waited for first: the player's own tap has left the status
            // at Slap, so waiting straight for Slap would end at once and check the wrong turn.
            ASSERT_TRUE(RunUntil([&] { return controller().statusSlap == StatusSlap::EnemyReadySlap; }, 5));
            ASSERT_TRUE(RunUntil([&] { return controller().statusSlap == StatusSlap::Slap; }, 2));
            EXPECT_EQ(controller().LastSection(), c.section);
            EXPECT_EQ(controller().isNormalSlap, c.section != ColorSection::Green);
            EXPECT_FLOAT_EQ(controller().damageEnemy, kEnemyAttack * c.multiplier);
            ASSERT_TRUE(RunUntil([&] { return controller().statusSlap == StatusSlap::PlayerReadySlap; }, 5));
        }
        EXPECT_FLOAT_EQ(player().Health(), 960 - 2 * kEnemyAttack * c.multiplier);
        // Both cases run in one test and so share one engine; this duel is unloaded, and two
        // frames run, before the next StartDuel.
        engine().scenes.UnloadSceneAsync(2);
        Step(2);
    }
}

TEST_F(SlapControllerTest, TheEnemysDrawTakesTheFirstWeightWhoseRunningSumExceedsTheRoll) {
    // With 20, 50, 30 the running sums are 20, 70, 100. A roll of 19 is below 20 and gives Red; 20
    // is not, but is below 70, so it gives Yellow; 70 moves on to Green. A leading weight of 0
    // leaves the sum at 0, which even a roll of 0 is not below, so it is passed over.
    const struct {
        std::vector<float> weights;
        int r;
        ColorSection section;
    } cases[] = {
        {{20, 50, 30}, 0, ColorSection::Red},
        {{20, 50, 30}, 19, ColorSection::Red},
        {{20, 50, 30}, 20, ColorSection::Yellow},
        {{20, 50, 30}, 69, ColorSection::Yellow},
        {{20, 50, 30}, 70, ColorSection::Green},
        {{20, 50, 30}, 99, ColorSection::Green},
        {{0, 0, 100}, 0, ColorSection::Green},
        {{100, 0, 0}, 99, ColorSection::Red},
        {{10, 10, 10, 70}, 35, ColorSection::Green}, // every entry from the third on is Green
        // Weights short of 100 that the roll passes: the last weight's section.
        {{20, 30}, 60, ColorSection::Yellow},
        {{40}, 99, ColorSection::Red},
        {{}, 50, ColorSection::Yellow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlapController::DrawSection(c.weights, c.r), c.section)
            << "r " << c.r << " over " << c.weights.size() << " weights";
}

// `name` becomes part of the test's name, so it must be unique and keep to letters and digits;
// `topic` is the post expected to open the end screen.
struct ResultCase {
    const char* name;
    int level;
    float power;
    bool win;
    EventID topic;
};

class SlapResultTest : public SlapControllerTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(SlapResultTest, TheResultOpensTheRightEndScreenTwoSecondsAfterTheFall) {
    const ResultCase c = GetParam();
    StartDuel(c.level, c.power);
    OpenDuel();
    controller().Slap(ColorSection::Yellow);
    // A win comes during the player's slap, but a loss has to wait for the enemy's turn, which
    // begins 4 s after the tap and slaps at 5 s; the limit allows for both.
    ASSERT_TRUE(RunUntil([&] { return Fallen(); }, 12));
    const double fall = Time::GameTime();
    EXPECT_EQ(enemy().isDie, c.win);
    EXPECT_EQ(player().isDie, !c.win);
    EXPECT_EQ(controller().statusSlap, StatusSlap::Result);
    EXPECT_TRUE(controller().fxConfetti->activeSelf()) << "confetti after a win and after a loss";
    RunFor(2.5);
    const std::vector<Post> newWeight = PostsOf(EventID::OnShowUINewWeight);
    const std::vector<Post> endGame = PostsOf(EventID::OnShowUIEndGameSlap);
    ASSERT_EQ(newWeight.size() + endGame.size(), 1u);
    const Post& shown = newWeight.empty() ? endGame.front() : newWeight.front();
    EXPECT_EQ(shown.topic, c.topic);
    EXPECT_EQ(shown.flag, c.win);
    EXPECT_NEAR(shown.time - fall, 2.0, kFrameTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SlapResultTest,
    ::testing::Values(
        ResultCase{"WinWithoutANewWeight", kPlainLevel, kStrong, true, EventID::OnShowUIEndGameSlap},
        ResultCase{"WinWithANewWeight", kNewWeightLevel, kStrong, true, EventID::OnShowUINewWeight},
        // No power: no health, no damage; the enemy's first hit ends it.
        ResultCase{"LossWithNoPower", kPlainLevel, 0, false, EventID::OnShowUIEndGameSlap}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

TEST_F(SlapControllerTest, NoPowerMeansNoHealthAndTheFirstEnemyHitEndsTheDuel) {
    StartDuel(kPlainLevel, 0);
    OpenDuel();
    EXPECT_FLOAT_EQ(player().Health(), 0);
    // Zero health does not end the duel by itself: the player still takes this first turn, and
    // falls only when the enemy's hit lands.
    controller().Slap(ColorSection::Green);
    EXPECT_FLOAT_EQ(controller().damagePlayer, 0);
    ASSERT_TRUE(RunUntil([&] { return Fallen(); }, 12));
    EXPECT_TRUE(player().isDie);
    EXPECT_FLOAT_EQ(enemy().Health(), kEnemyHealth) << "a slap of 0 takes nothing";
    int enemySlaps = 0;
    for (const auto& [status, time] : Statuses())
        enemySlaps += status == StatusSlap::EnemyReadySlap ? 1 : 0;
    EXPECT_EQ(enemySlaps, 1);
}

TEST_F(SlapControllerTest, AHitLargerThanTheHealthLeavesExactlyZeroAndEndsTheDuel) {
    StartDuel(kPlainLevel, kStrong); // a Yellow slap of 400 on 337.9 health
    OpenDuel();
    controller().Slap(ColorSection::Yellow);
    ASSERT_TRUE(RunUntil([&] { return enemy().isDie; }, 3));
    // The hit overshoots by 62.1, so the health is held at 0 rather than going below. EXPECT_EQ is
    // used because the value must be exactly 0, in the fighter and in the bar's post alike.
    EXPECT_EQ(enemy().Health(), 0.0f);
    const Post last = PostsOf(EventID::OnUpdateHpSlap).back();
    EXPECT_FALSE(last.hp.isPlayer);
    EXPECT_EQ(last.hp._valueCurrent, 0.0f);
    EXPECT_FLOAT_EQ(last.hp._valueMax, kEnemyHealth);
    EXPECT_EQ(controller().statusSlap, StatusSlap::Result);
}

TEST_F(SlapControllerTest, AfterTheFallNothingMovesTheTurnMachineAgain) {
    StartDuel(kPlainLevel, kStrong);
    OpenDuel();
    controller().Slap(ColorSection::Green);
    ASSERT_TRUE(RunUntil([&] { return enemy().isDie; }, 3));
    // This is the index of the Result post itself, so the tail read from here later should hold
    // that one entry and no more.
    const std::size_t before = Statuses().size() - 1; // the fall posted Result
    const float damage = controller().damagePlayer;
    // The slapper's turn ends 4 s after its slap began, long after the fall; then late calls.
    RunFor(5);
    controller().EndTurn();
    controller().Slap(ColorSection::Red);
    OpenDuel();
    // Longer than the 2 s between a fall and its end screen, so a second result set off by the
    // late calls would have time to post.
    RunFor(3);
    EXPECT_EQ(controller().statusSlap, StatusSlap::Result);
    EXPECT_FLOAT_EQ(controller().damagePlayer, damage);
    const auto statuses = Statuses(before);
    ASSERT_EQ(statuses.size(), 1u) << "only Result after the fall";
    EXPECT_EQ(statuses[0].first, StatusSlap::Result);
    EXPECT_EQ(PostsOf(EventID::OnShowUIEndGameSlap).size(), 1u);
}

TEST_F(SlapControllerTest, ASecondTapDuringASlapChangesNothing) {
    StartDuel(kPlainLevel, 100);
    OpenDuel();
    controller().Slap(ColorSection::Red);
    Step();
    controller().Slap(ColorSection::Green); // a double tap
    // Red gives 8 from 100 power; had the Green tap counted, the damage would be 12 and the slap a
    // mega one.
    EXPECT_FLOAT_EQ(controller().damagePlayer, 8);
    EXPECT_TRUE(controller().isNormalSlap);
    EXPECT_EQ(Statuses().size(), 3u); // Ready, PlayerReadySlap, Slap
    ASSERT_TRUE(RunUntil([&] { return enemy().Health() < kEnemyHealth; }, 3));
    EXPECT_FLOAT_EQ(enemy().Health(), kEnemyHealth - 8);
}

} // namespace
} // namespace heft::test
