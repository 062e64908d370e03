// The effects through the real renderer, seen from the hole game's angle on its lawn: every
// numbered burst, the wall debris and the floating texts, each at three moments. Each picture
// is kept when HEFT_PICTURES names a folder (docs/effects holds the committed ones) and checked
// for what makes the effect read: it shows, in its own colours, and is gone afterwards.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterModels.h"
#include "game/characters/HumanoidControllers.h"
#include "game/effects/EffectManager.h"
#include "game/maps/PieceModels.h"
#include "game/scenes/PersistentScene.h"
#include "tests/support/PictureStage.h"
#include "tests/support/TextCanvas.h"

#include <string>
#include <vector>

namespace heft::test {
namespace {

constexpr int kWidth = 320, kHeight = 320;
constexpr float kMoments[] = {0.1f, 0.35f, 0.7f}; // seconds after the spawn

class EffectPicturesTest : public PictureStage {
protected:
    void SetUp() override {
        PictureStage::SetUp();
        // From above and in front, as the hole game's camera looks down at its character.
        BuildStage({0, 6.2f, -5.2f}, {0, 0.8f, 0}, 34);
        effects = AddEffectManager(engine().scenes.Persistent());
        character =
            BuildCharacter("Player", nullptr, true, kPlayerLook, HumanoidControllers::Walker(), false);
        Step(2);
        // He stands still, so that what changes in the pictures is the effect alone.
        std::vector<Animator*> animators;
        character->GetComponentsInChildren(animators);
        for (Animator* a : animators)
            a->SetEnabled(false);
        Step();
        before = Shoot(kWidth, kHeight);
    }

    // The picture at each moment after `spawn`, side by side; the last one a second after all.
    Picture Moments(const std::function<void()>& spawn, std::vector<Picture>& shots) {
        spawn();
        float at = 0;
        for (const float t : kMoments) {
            for (; at < t; at += float(kFrame))
                Step();
            shots.push_back(Shoot(kWidth, kHeight));
        }
        return Beside(shots);
    }
    // Pixels that differ clearly from the picture before the effect.
    int Changed(const Picture& shot) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Pixel a = shot.At(x, y), b = before.At(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
            }
        return n;
    }
    static int Like(const Picture& shot, std::uint32_t rgb) {
        return shot.Count(0, 0, kWidth, kHeight, [rgb](const Pixel& p) { return p.Like(rgb, 0.06f, 200); });
    }
    Transform& Model() { return *character->transform.GetChild(kModelsChild); }

    EffectManager* effects = nullptr;
    GameObject* character = nullptr;
    Picture before{1, 1, {0, 0, 0}};
};

struct BurstCase {
    const char* name;
    int id;
    bool onCharacter;
    std::vector<std::uint32_t> colours; // each must show in the burst's first moments
};

TEST_F(EffectPicturesTest, EveryBurstShowsInItsOwnColoursAndClearsAway) {
    const BurstCase cases[] = {
        {"fx0_impact", 0, false, {0xFFD23F, 0x3EC1FF}},
        {"fx1_confetti", 1, false, {0xFF4FA3, 0xFFD23F, 0x3EC1FF, 0x5BE37A, 0xA66BFF}},
        {"fx2_upgrade", 2, true, {0x6CF3FF, 0x3EA8FF}},
        {"fx3_growth", 3, true, {0xFFC83D, 0xFF9F1C}},
        {"fx4_bonus", 4, false, {0xFFC83D}},
    };
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Picture> shots;
        const Picture strip = Moments(
            [&] {
                if (c.onCharacter)
                    effects->SpawnFx(c.id, Model(), &Model());
                else
                    effects->SpawnFx(c.id, Vec3(0, 1.1f, 0), nullptr);
            },
            shots);
        Keep(c.name, strip);
        EXPECT_GT(Changed(shots[0]), 400) << "it shows at once";
        EXPECT_GT(Changed(shots[1]), 300);
        for (const std::uint32_t colour : c.colours) {
            int seen = 0;
            for (int k = 0; k < 2; ++k)
                seen += Like(shots[static_cast<std::size_t>(k)], colour);
            EXPECT_GT(seen, 8) << std::hex << colour;
        }
        Step(150);
        EXPECT_LT(Changed(Shoot(kWidth, kHeight)), 40) << "gone";
    }
}

TEST_F(EffectPicturesTest, DebrisFliesInTheBrokenWallsColours) {
    const std::uint32_t brick = PieceModels::WallColor(2);
    character->SetActive(false);
    // Further back: a wall is two metres wide and this one, of strength 2, over three.
    camera->transform().SetPosition(Vec3(0, 12.5f, -10.5f));
    camera->transform().LookAt(Vec3(0, 0.8f, 0));
    Step();
    before = Shoot(kWidth, kHeight);
    std::vector<Picture> shots;
    const Picture strip = Moments(
        [&] { effects->SpawnFxDestroyWall(Vec3(0, 0.8f * 1.69f, 0), Vec3(1.69f), Math::Hex(brick)); }, shots);
    Keep("fx_wall_debris", strip);
    EXPECT_GT(Changed(shots[0]), 1000);
    EXPECT_GT(Like(shots[0], brick) + Like(shots[1], brick), 100);
}

TEST_F(EffectPicturesTest, FloatingTextsRiseOverTheWorldPointInBoldOutlinedType) {
    GiveTextCanvas(*effects);
    character->SetActive(false); // only the texts are white
    Step();
    before = Shoot(kWidth, kHeight);
    std::vector<Picture> shots;
    const Picture strip = Moments(
        [&] {
            effects->SpawnFxTextExpUI(Vec3(0, 1.1f, 0), 20);
            effects->SpawnFxTextLevelUp(Vec3(0, 0, 0));
        },
        shots);
    Keep("fx_texts", strip);
    // White letters with a dark outline, and the cyan of "Size Up!".
    const auto white = [](const Pixel& p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    const auto ink = [](const Pixel& p) { return p.Luma() < 50; };
    EXPECT_GT(shots[1].Count(0, 0, kWidth, kHeight, white), 100);
    EXPECT_GT(shots[1].Count(0, 0, kWidth, kHeight, ink), 100);
    EXPECT_GT(Like(shots[1], 0x38F6E1), 50);
    // Higher at each moment: the middle of the white letters rises.
    const auto middle = [&](const Picture& p) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (white(p.At(x, y))) {
                    sum += y;
                    ++n;
                }
        return n ? sum / n : 0.0;
    };
    EXPECT_GT(middle(shots[1]), middle(shots[0]) + 5) << "pixel rows count from the bottom";
}

} // namespace
} // namespace heft::test
