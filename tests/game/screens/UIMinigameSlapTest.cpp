// The duel's screen in the whole game entered at a duel: it shows for the duel and hides at its
// result; from its first frame on, its plates and its button never overlap one another nor the
// bar's words; each player turn's arrow starts at the left end and sweeps right, the bar hiding
// for the enemy's turn; the tap reads the section under the arrow at exactly the band edges; the
// preview at the tap is the damage the slap deals; the health texts and bars.

#include "game/screens/UIMinigameSlap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DecimalText.h"
#include "game/duel/EnemySlap.h"
#include "game/duel/PlayerSlap.h"
#include "game/duel/SlapController.h"
#include "tests/support/DuelGame.h"

namespace heft::test {
namespace {

// Level 2: the enemy has 217 health and slaps for 192.5; no new weight when won.
constexpr int kLevel = 2;
constexpr float kPower = 1300; // a Yellow slap of 130, two stand; 832 health: two enemy slaps stand

class UIMinigameSlapTest : public DuelGame {
protected:
    float ArrowX() { return hud().arrow->anchoredPosition().x; }
    bool BarShown() {
        return hud().objColorBar->activeInHierarchy() && hud().objButtonSlap->activeInHierarchy();
    }
    bool Status(StatusSlap s) { return controller().statusSlap == s; }
    // Where the graphics under `root` lie on the canvas now, together; named ones only when given.
    Rect Extent(const GameObject& root, const char* named = nullptr) {
        Rect r{Vec2(1e9f), Vec2(-1e9f)};
        for (const UiSystem::Entry& e : engine().GetSystem<UiSystem>()->Entries()) {
            if (!e.object->transform.IsChildOf(root.transform) || (named && e.object->name != named))
                continue;
            const Rect at = UiSystem::CanvasRectOf(e);
            r = {glm::min(r.min, at.min), glm::max(r.max, at.max)};
        }
        return r;
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
};

TEST_F(UIMinigameSlapTest, FromItsFirstFrameThePlatesAndTheButtonOverlapNothing) {
    StartDuel(kLevel, kPower); // the loading screen has just gone: the plates and the button appear
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const Rect you = Extent(*hud().objNamePlayer), enemy = Extent(*hud().objNameEnemy);
        EXPECT_FALSE(Overlap(you, enemy)) << "frame " << frame << ": the plates overlap";
        EXPECT_GE(you.min.x, 0.0f) << "frame " << frame;
        EXPECT_LE(enemy.max.x, 1080.0f) << "frame " << frame;
        EXPECT_FALSE(Overlap(Extent(*hud().objButtonSlap), Extent(*hud().objColorBar, "Word")))
            << "frame " << frame << ": SLAP! over the bar's words";
    }
}

TEST_F(UIMinigameSlapTest, EveryPlayerTurnStartsAtTheLeftEndSweepingRightAndTheBarHidesForTheEnemy) {
    StartDuel(kLevel, kPower);
    EXPECT_TRUE(Shown("UIMinigameSlap"));
    EXPECT_EQ(hud().txtEnemy->text, "337.9/337.9");
    EXPECT_EQ(hud().txtPlayer->text, "832/832");
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(Status(StatusSlap::PlayerReadySlap));
        EXPECT_FLOAT_EQ(ArrowX(), -215) << "turn " << turn;
        EXPECT_EQ(hud().arrow->anchoredPosition().y, 57);
        EXPECT_TRUE(BarShown());
        Step(3);
        EXPECT_GT(ArrowX(), -215) << "moving right";
        EXPECT_LT(ArrowX(), -150);
        // Once across and back: a linear crossing a second.
        RunFor(0.5);
        EXPECT_NEAR(ArrowX(), -215 + 430 * (0.5 + 3.0 / 60), 8);
        ASSERT_TRUE(TapControl("BtnSlap"));
        EXPECT_FALSE(BarShown());
        ASSERT_TRUE(RunUntil([&] { return Status(StatusSlap::EnemyReadySlap); }, 5));
        EXPECT_FALSE(BarShown()) << "the enemy's turn";
        ASSERT_TRUE(RunUntil([&] { return Status(StatusSlap::PlayerReadySlap); }, 6));
    }
}

TEST_F(UIMinigameSlapTest, TheTapReadsTheBandUnderTheArrowAtExactlyItsEdges) {
    const struct {
        float x;
        ColorSection section;
    } cases[] = {{-35, ColorSection::Yellow},    {35, ColorSection::Yellow}, {-125, ColorSection::Red},
                 {125, ColorSection::Red},       {0, ColorSection::Green},   {34.9f, ColorSection::Green},
                 {-124.9f, ColorSection::Yellow}};
    // The player stands through seven enemy slaps and the enemy through seven of his.
    DataSlap& enemy =
        content.dataGame.DataSlap[static_cast<std::size_t>(content.dataGame.DataLevel[kLevel].Enemy)];
    enemy.EnemyHP = 1e6f;
    StartDuel(kLevel, 4000);
    for (const auto& c : cases) {
        ASSERT_TRUE(RunUntil([&] { return Status(StatusSlap::PlayerReadySlap); }, 12)) << c.x;
        hud().arrow->SetAnchoredPosition(Vec2(c.x, 57));
        hud().BtnSlap();
        EXPECT_EQ(controller().LastSection(), c.section) << c.x;
        EXPECT_FLOAT_EQ(ArrowX(), c.x) << "the arrow stops where it was tapped";
    }
}

TEST_F(UIMinigameSlapTest, ThePreviewAtTheTapIsTheDamageTheSlapDeals) {
    // The enemy stands through three slaps, the player through the two in between.
    content.dataGame.DataSlap[static_cast<std::size_t>(content.dataGame.DataLevel[kLevel].Enemy)].EnemyHP =
        1e6f;
    StartDuel(kLevel, kPower); // 90 a Yellow slap: 108 Green, 72 Red
    for (const double after : {0.12, 0.3, 0.5}) {
        ASSERT_TRUE(RunUntil([&] { return Status(StatusSlap::PlayerReadySlap); }, 12));
        RunFor(after);
        const std::string preview = hud().txtDamagePlayer->text;
        const float before = controller().enemy->Health();
        ASSERT_TRUE(TapControl("BtnSlap"));
        ASSERT_TRUE(RunUntil([&] { return controller().enemy->Health() < before; }, 3)) << after;
        EXPECT_EQ(DecimalText::Format(before - controller().enemy->Health()), preview) << after;
    }
}

TEST(UIMinigameSlapTexts, HealthTextsRoundToTenthsButTheEnemysMaximumShowsInFull) {
    const struct {
        float current, max;
        bool isPlayer;
        const char* text;
    } cases[] = {
        {0, 128, true, "0/128"},
        {12.0f, 12.0f, true, "12/12"},
        {12.25f, 150.25f, true, "12.2/150.2"}, // halves to even
        {12.35f, 150.25f, false, "12.4/150.25"},
        {57.6f, 128, true, "57.6/128"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIMinigameSlap::HealthText(c.current, c.max, c.isPlayer), c.text) << c.text;
}

TEST_F(UIMinigameSlapTest, AFallEmptiesTheBarShowsZeroAndHidesTheScreen) {
    StartDuel(kLevel, 5000); // one slap, even a Red one, finishes the enemy
    EXPECT_FLOAT_EQ(hud().imgHpEnemy->fillAmount, 1);
    ASSERT_TRUE(TapControl("BtnSlap"));
    ASSERT_TRUE(RunUntil([&] { return Status(StatusSlap::Result); }, 3));
    EXPECT_EQ(hud().txtEnemy->text, "0/337.9");
    EXPECT_FLOAT_EQ(hud().imgHpEnemy->fillAmount, 0);
    RunFor(0.6);
    EXPECT_FALSE(Shown("UIMinigameSlap"));
}

} // namespace
} // namespace heft::test
