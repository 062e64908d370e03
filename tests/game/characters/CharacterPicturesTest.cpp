// The characters through the real renderer: the four tiers side by side, and the poses of the
// hole game, the duel, the screens and the crowd. Each test draws its picture (kept when
// HEFT_PICTURES names a folder) and checks what makes the pose right on these bodies.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterModels.h"
#include "game/characters/HumanoidClips.h"
#include "game/characters/HumanoidControllers.h"
#include "game/characters/OutfitCharater.h"
#include "game/characters/SlapClips.h"
#include "tests/support/PictureStage.h"

#include <algorithm>
#include <tuple>

namespace heft::test {
namespace {

using B = HumanoidBone;

constexpr float kSpacing = 1.45f; // world units between characters standing in a row

class CharacterPicturesTest : public PictureStage {
protected:
    // A character wearing `look` with tier `tier` shown, at `at`, turned `yaw` degrees from +z.
    static GameObject* Stand(int tier, const CharacterLook& look, const Vec3& at, float yaw,
                             HumanoidControllers::Ptr controller) {
        GameObject* c = BuildCharacter("Character", nullptr, true, look, std::move(controller), false);
        c->GetComponent<OutfitCharater>()->idMuscle = tier;
        c->transform.SetPosition(at);
        c->transform.SetEulerAngles({0, yaw, 0});
        return c;
    }
    static GameObject& Model(GameObject& character, int tier) {
        return character.transform.GetChild(1)->GetChild(tier)->gameObject();
    }
    static Animator& AnimatorOf(GameObject& character, int tier) {
        return *Model(character, tier).GetComponent<Animator>();
    }
    static HumanoidRig RigOf(GameObject& character, int tier) {
        return *HumanoidRig::Find(Model(character, tier).transform, MuscleProportions(tier));
    }
    // The lowest point of every shown piece of the model (world y of its lowest vertex).
    static float LowestPoint(GameObject& model) {
        std::vector<MeshRenderer*> pieces;
        model.GetComponentsInChildren(pieces);
        float lowest = 1e9f;
        for (const MeshRenderer* r : pieces) {
            const Mat4& m = r->transform().LocalToWorldMatrix();
            for (const MeshVertex& v : r->mesh->vertices()) {
                const float y = Vec3(m * Vec4(v.position, 1)).y;
                lowest = std::min(lowest, y);
            }
        }
        return lowest;
    }

    // The duel seen from the slappers' right: the player (tier 2) on the left facing right, the
    // enemy on the right facing him, 0.9 units apart as the slaps are made for.
    static constexpr int kDuelTier = 2;
    void StageDuel() {
        BuildStage({0.0f, 1.45f, -5.6f}, {0.0f, 1.12f, 0}, 26);
        player = Stand(kDuelTier, kPlayerLook, {-0.45f, 0, 0}, 90, HumanoidControllers::Fighter());
        enemy = Stand(kDuelTier, {1, 1, 0, 2}, {0.45f, 0, 0}, -90, HumanoidControllers::Fighter());
    }
    // Wind-up, hit and follow-through (`after` of the rest of the clip past the hit) of `slap`,
    // the enemy reacting with `reaction` after the hit. Returns the distance from the palm to the
    // enemy's face at the hit.
    float SlapSequence(const char* name, const char* slap, const char* reaction, float after) {
        const AnimationClip* clip = nullptr;
        for (const ClipPtr& c : HumanoidClips::Shared().All())
            if (c->name() == slap) clip = c.get();
        EXPECT_NE(clip, nullptr) << slap;
        if (!clip) return 1e9f;
        const float hit = SlapClips::HitTime(*clip);
        const float moments[] = {0.6f * hit, hit, hit + after * (1 - hit)};
        std::vector<Picture> shots;
        float reach = 0;
        for (const float t : moments) {
            Animator& attacker = AnimatorOf(*player, kDuelTier);
            Animator& victim = AnimatorOf(*enemy, kDuelTier);
            attacker.SetEnabled(true);
            victim.SetEnabled(true);
            Hold(attacker, slap, t * clip->length());
            if (t > hit)
                Hold(victim, reaction, (t - hit) * clip->length());
            else
                Hold(victim, "Idle", 0.5f);
            Step();
            if (t == hit) {
                const HumanoidRig a = RigOf(*player, kDuelTier), v = RigOf(*enemy, kDuelTier);
                const Vec3 palm = a.bone(B::HandR).TransformPoint(a.Primitive(B::HandR).center);
                const Vec3 face = v.bone(B::Head).TransformPoint(v.Primitive(B::Head).center);
                reach = glm::length(palm - face);
            }
            shots.push_back(Shoot(600, 540));
        }
        Keep(name, Beside(shots));
        return reach;
    }

    GameObject* player = nullptr;
    GameObject* enemy = nullptr;
};

TEST_F(CharacterPicturesTest, TheFourTiersStandSideBySide) {
    engine().world.BeginBatch();
    BuildStage({0, 1.3f, 7.0f}, {0, 0.98f, 0}, 30);
    const CharacterLook looks[kMuscleTiers] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {0, 3, 1, 2}};
    std::vector<GameObject*> row;
    for (int tier = 0; tier < kMuscleTiers; ++tier)
        row.push_back(
            Stand(tier, looks[tier], {(1.5f - tier) * kSpacing, 0, 0}, 0, HumanoidControllers::Walker()));
    engine().world.EndBatch();
    Step(30);
    const Picture picture = Shoot(960, 540);
    Keep("tiers", picture);
    // Across each tier's chest: the body is wider from tier to tier, and skin shows on every one.
    const Color sky = camera->clearColor;
    const auto isSky = [&](Pixel p) {
        return std::abs(p.r - sky.x * 255) < 12 && std::abs(p.g - sky.y * 255) < 12 &&
               std::abs(p.b - sky.z * 255) < 12;
    };
    const auto isSkin = [](Pixel p) {
        return p.r > 120 && p.g > 0.55f * p.r && p.g < 0.88f * p.r && p.b > 0.35f * p.r && p.b < 0.75f * p.r;
    };
    int lastWidth = 0;
    for (int tier = 0; tier < kMuscleTiers; ++tier) {
        SCOPED_TRACE(tier);
        const float x = (1.5f - tier) * kSpacing;
        // Screen points come at the drawn size, twice the picture's.
        const Vec3 chest = camera->WorldToScreenPoint({x, 1.5f, 0}) * 0.5f;
        const Vec3 edge = camera->WorldToScreenPoint({x + 0.5f * kSpacing, 1.5f, 0}) * 0.5f;
        const int half = static_cast<int>(std::abs(edge.x - chest.x));
        const int row = static_cast<int>(chest.y);
        int left = picture.width(), right = -1;
        for (int px = static_cast<int>(chest.x) - half; px < static_cast<int>(chest.x) + half; ++px)
            if (!isSky(picture.At(px, row))) {
                left = std::min(left, px);
                right = std::max(right, px);
            }
        ASSERT_GT(right, left) << "nothing drawn across the chest";
        EXPECT_GT(right - left, lastWidth + 8) << "pixels across the chest";
        lastWidth = right - left;
        const Vec3 feet = camera->WorldToScreenPoint({x, 0, 0}) * 0.5f;
        const Vec3 top = camera->WorldToScreenPoint({x, 2.0f, 0}) * 0.5f;
        EXPECT_GT(picture.Count(static_cast<int>(chest.x) - half, static_cast<int>(feet.y),
                                static_cast<int>(chest.x) + half, static_cast<int>(top.y), isSkin),
                  400)
            << "skin-coloured pixels";
    }

    // The faces up close, shoulder to shoulder.
    for (int tier = 0; tier < kMuscleTiers; ++tier)
        row[static_cast<std::size_t>(tier)]->transform.SetPosition({(1.5f - tier) * 0.8f, 0, 0});
    camera->transform().SetPosition({0, 1.8f, 3.6f});
    camera->transform().LookAt({0, 1.72f, 0});
    Step();
    Keep("faces", Shoot(960, 540));
}

TEST_F(CharacterPicturesTest, WalkingKeepsTheFeetOnTheFloor) {
    engine().world.BeginBatch();
    BuildStage({0, 1.2f, -7.5f}, {0, 0.95f, 0}, 30);
    constexpr int kPhases = 5;
    std::vector<GameObject*> walkers;
    for (int i = 0; i < kPhases; ++i)
        walkers.push_back(Stand(1, kPlayerLook, {(i - 2) * 1.25f, 0, 0}, 90, HumanoidControllers::Walker()));
    engine().world.EndBatch();
    Step();
    const float cycle = HumanoidClips::Shared().walk->length();
    for (int i = 0; i < kPhases; ++i) {
        Animator& a = AnimatorOf(*walkers[static_cast<std::size_t>(i)], 1);
        a.SetFloat("velocity", 1);
        Hold(a, "Locomotion", cycle * (1.0f + static_cast<float>(i) / kPhases));
    }
    Step();
    Keep("walk", Shoot(960, 540));
    for (GameObject* w : walkers) {
        const float lowest = LowestPoint(Model(*w, 1));
        EXPECT_GT(lowest, -0.01f) << "a piece sinks into the floor";
        EXPECT_LT(lowest, 0.01f) << "no foot on the floor";
    }
}

TEST_F(CharacterPicturesTest, SlapsLandOnTheFace) {
    engine().world.BeginBatch();
    StageDuel();
    engine().world.EndBatch();
    Step();
    // At the hit the palm is on the face: closer than the head's and the fist's radii together
    // (with a little air), yet not buried in the head.
    const HumanoidRig rig = RigOf(*player, kDuelTier);
    const float scale = Model(*player, kDuelTier).transform.LossyScale().x;
    const float touching = scale * (rig.Primitive(B::Head).radius + rig.Primitive(B::HandR).radius);
    for (const auto& [picture, slap, reaction, after] :
         {std::tuple{"slap_normal", "NormalSlap0", "GetNormalSlap", 0.3f},
          std::tuple{"slap_mega", "MegaSlap3", "GetMegaSlap", 0.62f}}) {
        SCOPED_TRACE(slap);
        const float reach = SlapSequence(picture, slap, reaction, after);
        EXPECT_LT(reach, touching + 0.06f);
        EXPECT_GT(reach, 0.4f * touching);
    }
}

TEST_F(CharacterPicturesTest, AFallenFighterLiesOnTheFloor) {
    // Three fighters given the duel's push at different moments, seen together.
    constexpr int kTier = 3;
    const float since[] = {0.15f, 0.45f, 3.5f}; // seconds since each was pushed
    engine().world.BeginBatch();
    BuildStage({0, 1.6f, 7.5f}, {0, 0.7f, 0}, 30);
    std::vector<GameObject*> fighters;
    std::vector<std::vector<Rigidbody*>> bodies;
    for (int i = 0; i < 3; ++i) {
        fighters.push_back(
            Stand(kTier, {1, 0, 1, 1}, {(1 - i) * 2.1f - 0.5f, 0, 0}, 0, HumanoidControllers::Fighter()));
        bodies.push_back(BuildRagdoll(Model(*fighters.back(), kTier), kTier));
    }
    engine().world.EndBatch();
    Step();
    const float longest = since[2];
    for (float t = 0; t < longest; t += static_cast<float>(kFrame)) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(longest - since[i] - t) > 0.5f * kFrame) continue;
            GameObject& model = Model(*fighters[static_cast<std::size_t>(i)], kTier);
            model.GetComponent<Animator>()->SetEnabled(false);
            const Vec3 push = (model.transform.Right() + model.transform.Up()) * 20.0f;
            for (Rigidbody* part : bodies[static_cast<std::size_t>(i)]) {
                part->SetKinematic(false);
                part->AddForce(push, ForceMode::Impulse);
            }
        }
        Step();
    }
    Keep("ragdoll", Shoot(960, 540));
    // The one pushed longest ago lies still on the floor, every piece of it above the floor.
    const HumanoidRig rig = RigOf(*fighters[2], kTier);
    float highest = 0;
    for (int bone = 0; bone < kHumanoidBoneCount; ++bone)
        highest = std::max(highest, rig.bone(static_cast<B>(bone)).Position().y);
    EXPECT_LT(highest, 0.7f) << "lying down";
    EXPECT_GT(LowestPoint(Model(*fighters[2], kTier)), -0.01f) << "nothing through the floor";
    for (const Rigidbody* part : bodies[2])
        EXPECT_LT(glm::length(part->velocity()), 0.3f) << part->gameObject().name << " still moving";
    EXPECT_GT(rig.bone(B::Pelvis).Position().x, fighters[2]->transform.Position().x + 0.3f)
        << "pushed to its right";
}

TEST_F(CharacterPicturesTest, ScreenCharacterIdlesSulksAndCheers) {
    const char* states[] = {"Idle0", "Idle1", "Sad", "Happy"};
    const float at[] = {0.8f, 0.8f, 1.2f, 0.3f}; // seconds into each loop
    engine().world.BeginBatch();
    BuildStage({0, 1.15f, 7.0f}, {0, 1.0f, 0}, 30);
    std::vector<GameObject*> shown;
    for (int i = 0; i < 4; ++i)
        shown.push_back(
            Stand(i, kPlayerLook, {(1.5f - i) * kSpacing, 0, 0}, 0, HumanoidControllers::ScreenCharacter()));
    engine().world.EndBatch();
    Step();
    for (int i = 0; i < 4; ++i)
        Hold(AnimatorOf(*shown[static_cast<std::size_t>(i)], i), states[i], at[i]);
    Step();
    Keep("screen_poses", Shoot(960, 540));
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(LowestPoint(Model(*shown[static_cast<std::size_t>(i)], i)), -0.01f) << states[i];
    EXPECT_GT(LowestPoint(Model(*shown[3], 3)), 0.05f) << "the happy jump leaves the floor";
}

TEST_F(CharacterPicturesTest, SpectatorsCheer) {
    const char* states[] = {"Clapping", "Raylling", "Cheering"};
    const CharacterLook looks[] = {{2, 0, 0, 1}, {0, 2, 1, 0}, {2, 1, 0, 2}};
    // The clap is made for broad shoulders: narrow tiers would cross their hands in it.
    const int tiers[] = {3, 1, 2};
    engine().world.BeginBatch();
    BuildStage({0, 1.4f, 6.2f}, {0, 1.05f, 0}, 30);
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 3; ++i)
        crowd.push_back(
            Stand(tiers[i], looks[i], {(1 - i) * 1.6f, 0, 0}, 0, HumanoidControllers::Spectator()));
    engine().world.EndBatch();
    Step();
    for (int i = 0; i < 3; ++i)
        Hold(AnimatorOf(*crowd[static_cast<std::size_t>(i)], tiers[i]), states[i], 0.22f);
    Step();
    Keep("crowd", Shoot(960, 540));
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(LowestPoint(Model(*crowd[static_cast<std::size_t>(i)], tiers[i])), -0.01f) << states[i];
}

} // namespace
} // namespace heft::test
