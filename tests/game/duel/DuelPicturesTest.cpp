// The duel through the real renderer (SDL's offscreen driver, Mesa's software rasteriser), in the
// whole game entered at a duel, so its screens show: the player's turn with the power bar, a
// mega slap's hit, the enemy's fall into the crowd, the end screen with its dial and the new
// weight's screen. Each test checks what makes its picture right and keeps it as a PNG when
// HEFT_DUEL_PICTURES names a folder (docs/ holds the README's):
//
//   HEFT_DUEL_PICTURES=$PWD/docs build/dev/tests/test_game_duel --gtest_filter='DuelPictures*'

#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterModels.h"
#include "game/duel/EnemySlap.h"
#include "game/duel/PlayerSlap.h"
#include "game/duel/SlapController.h"
#include "game/screens/UIMinigameSlap.h"
#include "tests/support/DuelGame.h"
#include "tests/support/Picture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace heft::test {
namespace {

using B = HumanoidBone;

// Level 12: a park, its enemy of Muscle 2 with 7967 health; one Yellow slap of 10000 finishes it.
constexpr int kLevel = 12;
constexpr float kPower = 100000;
// Level 3 unlocks the kettlebell's big brother when won.
constexpr int kNewWeightLevel = 3;

class DuelPicturesTest : public DuelGame {
protected:
    DuelPicturesTest() : DuelGame(Drawing::Offscreen) {}

    // Draws the frame; keeps it as <name>.png when asked to.
    Picture Shoot(const char* name) {
        const std::string path =
            (std::filesystem::path(dataDir.str()) / (std::string(name) + ".png")).string();
        EXPECT_TRUE(engine().GetSystem<GlRenderer>()->Screenshot(path));
        if (const char* keep = std::getenv("HEFT_DUEL_PICTURES"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (std::string(name) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return Picture(path);
    }
    // The muscle tier of a fighter: its place in the controller's list.
    template <typename Fighter>
    static int TierOf(const std::vector<Fighter*>& list, const BaseCharacterSlap& fighter) {
        return static_cast<int>(std::find(list.begin(), list.end(), &fighter) - list.begin());
    }
    // Where a fighter's bone shows on the screen, from the top-left, in pixels.
    Vec2 OnScreen(const BaseCharacterSlap& fighter, B bone) {
        const int tier = fighter.IsPlayer() ? TierOf(controller().listPlayerSlap, fighter)
                                            : TierOf(controller().listEnemySlap, fighter);
        const HumanoidRig rig = *HumanoidRig::Find(fighter.gameObject().transform, MuscleProportions(tier));
        const Vec3 p = Camera::main(engine())->WorldToScreenPoint(rig.bone(bone).Position());
        return {p.x, static_cast<float>(kHeight) - p.y};
    }
    // The player's tap with the arrow at `x`.
    void SlapAt(float x) {
        hud().arrow->SetAnchoredPosition(Vec2(x, 57));
        hud().BtnSlap();
    }
    // Pixels of a colour in a band of rows (from the top), across the picture.
    static int CountLike(const Picture& p, std::uint32_t rgb, int top, int bottom) {
        return p.Count(0, kHeight - bottom, kWidth, kHeight - top,
                       [rgb](Pixel px) { return px.Like(rgb, 0.06f, 200); });
    }
};

TEST_F(DuelPicturesTest, ThePlayersTurnShowsTheFightersOverTheBarAndTheSlapButton) {
    StartDuel(kLevel, kPower);
    RunFor(0.3);
    const Picture picture = Shoot("duel-stand");
    ASSERT_TRUE(picture.loaded());
    for (const BaseCharacterSlap* fighter : {static_cast<BaseCharacterSlap*>(controller().player),
                                             static_cast<BaseCharacterSlap*>(controller().enemy)}) {
        const Vec2 head = OnScreen(*fighter, B::Head);
        const Vec2 feet = OnScreen(*fighter, B::FootL);
        EXPECT_GT(head.y, 0.15f * kHeight) << "below the health bars";
        EXPECT_LT(feet.y, 0.67f * kHeight) << "above the preview, the power bar and the button";
        EXPECT_GT(head.x, 0.1f * kWidth);
        EXPECT_LT(head.x, 0.9f * kWidth);
    }
    // The bar's three colours in its rows (canvas y -540 from the middle: 750 px from the top).
    for (std::uint32_t band : {0xE8413Au, 0xFFD23Fu, 0x3FCB5Au})
        EXPECT_GT(CountLike(picture, band, 735, 765), 300) << std::hex << band;
}

TEST_F(DuelPicturesTest, AMegaSlapLandsOnTheEnemysFaceWithItsDamageOverHim) {
    StartDuel(kLevel, kPower);
    SlapAt(0);
    ASSERT_EQ(controller().LastSection(), ColorSection::Green);
    ASSERT_TRUE(RunUntil([&] { return controller().enemy->isDie; }, 3));
    const Vec2 palm = OnScreen(*controller().player, B::HandR);
    const Vec2 face = OnScreen(*controller().enemy, B::Head);
    EXPECT_LT(glm::length(palm - face), 60.0f) << "the palm on the face at the hit";
    Step(6); // the damage rising, the burst opening
    EXPECT_TRUE(Shoot("duel-mega-slap").loaded());
}

TEST_F(DuelPicturesTest, TheKnockedOutEnemyFliesIntoTheCrowdUnderConfetti) {
    StartDuel(kLevel, kPower);
    const Vec2 standing = OnScreen(*controller().enemy, B::Pelvis);
    SlapAt(60); // Yellow
    ASSERT_TRUE(RunUntil([&] { return controller().enemy->isDie; }, 3));
    RunFor(1.8); // the winner flexing, the confetti coming down
    Shoot("duel-fall");
    EXPECT_GT(engine().GetSystem<GlRenderer>()->lastStats().particles, 100) << "confetti";
    const Vec2 flying = OnScreen(*controller().enemy, B::Pelvis);
    EXPECT_GT(glm::length(flying - standing), 60.0f) << "thrown from where it stood";
    EXPECT_GT(flying.y, 0.0f) << "still in the picture";
}

TEST_F(DuelPicturesTest, TheEndScreenShowsTheDialWithItsFourBands) {
    StartDuel(kLevel, kPower);
    SlapAt(60);
    ASSERT_TRUE(RunToEndScreen());
    RunFor(0.4);
    const Picture picture = Shoot("duel-end");
    ASSERT_TRUE(picture.loaded());
    // The dial's bands, over the middle of the screen.
    for (std::uint32_t band : {0x5AA9F0u, 0x3FCB5Au, 0xFF9A12u, 0xE8413Au})
        EXPECT_GT(CountLike(picture, band, 300, 560), 400) << std::hex << band;
}

TEST_F(DuelPicturesTest, TheNewWeightsScreenShowsItsPicture) {
    StartDuel(kNewWeightLevel, 1e6f);
    SlapAt(0);
    ASSERT_TRUE(RunUntil([&] { return Shown("UINewWeight"); }, 6));
    RunFor(0.4);
    const Picture picture = Shoot("duel-new-weight");
    ASSERT_TRUE(picture.loaded());
    // The weight's picture in the panel's upper half: more than the glow's warm yellow there.
    const int notGlow = picture.Count(190, 960 - 440, 350, 960 - 280, [](Pixel p) { return p.b > p.r; });
    EXPECT_GT(notGlow, 200);
}

} // namespace
} // namespace heft::test
