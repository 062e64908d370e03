// The duel through the real renderer (SDL's offscreen driver, Mesa's software rasteriser): the
// two fighters at the player's turn, a mega slap's hit and the enemy's fall into the crowd. Each
// test checks what makes its picture right and keeps it as a PNG when HEFT_DUEL_PICTURES names a
// folder (docs/ holds the README's):
//
//   HEFT_DUEL_PICTURES=$PWD/docs build/dev/tests/test_game_duel --gtest_filter='DuelPictures*'

#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "game/characters/CharacterModels.h"
#include "game/duel/EnemySlap.h"
#include "game/duel/PlayerSlap.h"
#include "game/duel/SlapController.h"
#include "tests/game/duel/DuelFixture.h"
#include "tests/support/Picture.h"

#include <cstdlib>
#include <filesystem>

namespace heft::test {
namespace {

using B = HumanoidBone;

// Level 12: a park, its enemy of Muscle 2 with 2550 health. The power of size level 8 (Muscle 2
// too); one Yellow slap of 2600 finishes the enemy.
constexpr int kLevel = 12;
constexpr float kPower = 26000;
constexpr int kLevelSize = 8;
constexpr int kTier = 2;

class DuelPicturesTest : public DuelFixture {
protected:
    DuelPicturesTest() : DuelFixture(Drawing::Offscreen) { engine().screen = {kWidth, kHeight}; }

    static constexpr int kWidth = 540, kHeight = 960; // the window's portrait shape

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
    // Where a fighter's bone shows on the screen, from the top-left, in pixels.
    Vec2 OnScreen(const BaseCharacterSlap& fighter, B bone, int tier) {
        const HumanoidRig rig = *HumanoidRig::Find(fighter.gameObject().transform, MuscleProportions(tier));
        const Vec3 p = Camera::main(engine())->WorldToScreenPoint(rig.bone(bone).Position());
        return {p.x, static_cast<float>(kHeight) - p.y};
    }
    void Begin() {
        StartDuel(kLevel, kPower, kLevelSize);
        OpenDuel();
        RunFor(0.5);
    }
};

TEST_F(DuelPicturesTest, BothFightersStandInTheUpperMiddleLeavingTheBottomThirdToTheBar) {
    Begin();
    const Picture picture = Shoot("duel-stand");
    ASSERT_TRUE(picture.loaded());
    for (const BaseCharacterSlap* fighter :
         {static_cast<BaseCharacterSlap*>(&player()), static_cast<BaseCharacterSlap*>(&enemy())}) {
        const Vec2 head = OnScreen(*fighter, B::Head, kTier);
        const Vec2 feet = OnScreen(*fighter, B::FootL, kTier);
        EXPECT_GT(head.y, 0.15f * kHeight) << "below the health bars";
        EXPECT_LT(feet.y, 0.67f * kHeight) << "above the power bar and the button";
        EXPECT_GT(head.x, 0.1f * kWidth);
        EXPECT_LT(head.x, 0.9f * kWidth);
        // The dark outline round the fighter: near-black pixels on the way across its chest.
        const Vec2 chest = OnScreen(*fighter, B::Torso, kTier);
        const int row = static_cast<int>(chest.y);
        EXPECT_GT(picture.Count(static_cast<int>(chest.x) - 60, kHeight - row - 1,
                                static_cast<int>(chest.x) + 60, kHeight - row,
                                [](Pixel p) { return p.Luma() < 40; }),
                  1);
    }
}

TEST_F(DuelPicturesTest, AMegaSlapLandsOnTheEnemysFace) {
    Begin();
    controller().Slap(ColorSection::Green);
    ASSERT_TRUE(RunUntil([&] { return enemy().isDie; }, 3));
    const Picture picture = Shoot("duel-mega-slap");
    ASSERT_TRUE(picture.loaded());
    // The palm is on the face at the hit: their screen positions within a head's width.
    const Vec2 palm = OnScreen(player(), B::HandR, kTier);
    const Vec2 face = OnScreen(enemy(), B::Head, kTier);
    EXPECT_LT(glm::length(palm - face), 60.0f);
}

TEST_F(DuelPicturesTest, TheKnockedOutEnemyFliesIntoTheCrowdUnderConfetti) {
    Begin();
    const Vec2 standing = OnScreen(enemy(), B::Pelvis, kTier);
    controller().Slap(ColorSection::Yellow);
    ASSERT_TRUE(RunUntil([&] { return enemy().isDie; }, 3));
    RunFor(1.8); // the winner flexing, the confetti coming down
    Shoot("duel-fall");
    EXPECT_GT(engine().GetSystem<GlRenderer>()->lastStats().particles, 100) << "confetti";
    const Vec2 flying = OnScreen(enemy(), B::Pelvis, kTier);
    EXPECT_GT(glm::length(flying - standing), 60.0f) << "thrown from where it stood";
    EXPECT_GT(flying.y, 0.0f) << "still in the picture";
}

} // namespace
} // namespace heft::test
