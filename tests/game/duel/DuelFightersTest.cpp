// The fighters and the crowd in the real duel scene: the loser collapses as a Bullet ragdoll that
// holds together, the winner celebrates a second later, and the fall knocks over the spectators
// it lands on while the others go on cheering.

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/characters/CharacterModels.h"
#include "game/core/Layers.h"
#include "game/duel/EnemySlap.h"
#include "game/duel/PlayerSlap.h"
#include "game/duel/RandomAnimKhanGia.h"
#include "game/duel/SlapController.h"
#include "tests/game/duel/DuelFixture.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace heft::test {
namespace {

using B = HumanoidBone;

constexpr int kLevel = 2;            // the enemy is Muscle 0 with 60 health
// A slap of 400 is far above the 60 health of the enemy at kLevel, so a single Yellow slap ends
// the duel in the tests that start with this value.
constexpr float kOneSlapWins = 4000; // a Yellow slap of 400

// The helpers read the duel scene, build index 2, and the fighters in it, so a test calls
// StartDuel before using them.
class DuelFightersTest : public DuelFixture {
protected:
    // The pointers belong to the scene and die with it; take the list again after an unload. Both
    // the scene and its Crowd root are dereferenced unchecked.
    std::vector<RandomAnimKhanGia*> Spectators() {
        std::vector<RandomAnimKhanGia*> found;
        engine().scenes.GetSceneByBuildIndex(2)->FindRoot("Crowd")->GetComponentsInChildren(found);
        return found;
    }
    // Searches the children too, because a ragdoll's bodies sit on the bones below the spectator.
    static bool HasBodies(const RandomAnimKhanGia& s) {
        return s.gameObject().GetComponentInChildren<Rigidbody>() != nullptr;
    }
    // The tier picks the proportions the skeleton is matched against, so it has to fit the
    // fighter's model: 0 for the Muscle 0 enemy of kLevel. The returned rig still follows the live
    // bones, which is why one copy serves before and after the fall.
    static HumanoidRig RigOf(const BaseCharacterSlap& fighter, int tier) {
        return *HumanoidRig::Find(fighter.gameObject().transform, MuscleProportions(tier));
    }
};

TEST_F(DuelFightersTest, TheLoserCollapsesUnderPhysicsInOnePieceAndTheWinnerCelebratesASecondLater) {
    StartDuel(kLevel, kOneSlapWins);
    // Standing, every part is kinematic: the animation moves it.
    ASSERT_EQ(enemy().allRig.size(), static_cast<std::size_t>(kHumanoidBoneCount));
    for (const Rigidbody* part : enemy().allRig)
        EXPECT_TRUE(part->isKinematic());
    EXPECT_FALSE(enemy().IsRagdoll());
    const HumanoidRig rig = RigOf(enemy(), 0);
    // Joint to joint in the standing body: what the joints must keep.
    std::array<float, kHumanoidBoneCount> rest{};
    // Bone 0 is left out here and in the loop below, so rest[0] stays 0 and is never read.
    for (int b = 1; b < kHumanoidBoneCount; ++b)
        rest[static_cast<std::size_t>(b)] =
            glm::length(rig.bone(static_cast<B>(b)).Position() -
                        rig.bone(HumanoidRig::Parent(static_cast<B>(b))).Position());
    const Vec3 standing = rig.bone(B::Pelvis).Position();

    OpenDuel();
    controller().Slap(ColorSection::Yellow);
    ASSERT_TRUE(RunUntil([&] { return enemy().isDie; }, 3));
    // Taken on the first step that sees the death, so the times below are exact only to about one
    // step.
    const double fall = Time::GameTime();
    EXPECT_TRUE(enemy().IsRagdoll());
    EXPECT_FALSE(enemy().anim->enabled());
    for (const Rigidbody* part : enemy().allRig)
        EXPECT_FALSE(part->isKinematic()) << part->gameObject().name;
    EXPECT_FALSE(player().IsRagdoll());

    float worstStretch = 0;
    bool celebratedEarly = false;
    // Measured after every step, not just at the end, so a joint that is pulled apart and snaps
    // back still counts.
    while (Time::GameTime() < fall + 3) {
        Step();
        // The 0.05 s short of the full second leaves room for step rounding; the flag, once set,
        // stays set.
        if (Time::GameTime() < fall + 0.95) celebratedEarly |= player().anim->CurrentStateName() == "Win";
        for (int b = 1; b < kHumanoidBoneCount; ++b) {
            const float now = glm::length(rig.bone(static_cast<B>(b)).Position() -
                                          rig.bone(HumanoidRig::Parent(static_cast<B>(b))).Position());
            // The absolute difference catches limbs pressed together as well as pulled apart.
            worstStretch = std::max(worstStretch, std::abs(now - rest[static_cast<std::size_t>(b)]));
        }
    }
    EXPECT_LT(worstStretch, 0.05f) << "the joints hold the limbs on";
    const Vec3 lying = rig.bone(B::Pelvis).Position();
    EXPECT_LT(lying.y, 0.5f) << "down on the floor";
    // Pushed along its right (+z: the enemy faces -x) and up: it lands well behind where it stood.
    EXPECT_GT(lying.z - standing.z, 1.0f);
    EXPECT_FALSE(celebratedEarly);
    EXPECT_EQ(player().anim->CurrentStateName(), "Win");
    for (const Rigidbody* part : player().allRig)
        EXPECT_TRUE(part->isKinematic()) << "the winner stands";
}

TEST_F(DuelFightersTest, AsTheEndScreensOpenEveryBodyOfTheDuelIsFrozenWhereItLies) {
    StartDuel(kLevel, kOneSlapWins);
    OpenDuel();
    controller().Slap(ColorSection::Yellow);
    ASSERT_TRUE(RunUntil([&] { return enemy().isDie; }, 3));
    // Collected once from every root of the scene, so fighters and crowd are both in the list, and
    // both counts below are taken over the same bodies.
    std::vector<Rigidbody*> bodies;
    for (const GameObject* root : engine().scenes.GetSceneByBuildIndex(2)->Roots()) {
        std::vector<Rigidbody*> some;
        root->GetComponentsInChildren(some);
        bodies.insert(bodies.end(), some.begin(), some.end());
    }
    const auto frozen = [&] {
        return std::count_if(bodies.begin(), bodies.end(), [](const Rigidbody* b) { return b->isFrozen(); });
    };
    // 1.9 s and then 0.2 s more put the two checks at 1.9 and 2.1 s, one on each side of the 2 s
    // mark.
    RunFor(1.9);
    EXPECT_EQ(frozen(), 0) << "falling until the end screens open, 2 s after the fall";
    const HumanoidRig rig = RigOf(enemy(), 0);
    RunFor(0.2);
    EXPECT_EQ(frozen(), static_cast<long>(bodies.size()));
    const Vec3 lying = rig.bone(B::Pelvis).Position();
    RunFor(2);
    // Exact equality is meant: a frozen body may not drift at all, even over two seconds.
    EXPECT_EQ(rig.bone(B::Pelvis).Position(), lying);
    EXPECT_TRUE(enemy().IsRagdoll()) << "still down as a ragdoll";
}

TEST_F(DuelFightersTest, HitsCrackTheSlapsEndWithAVoiceAndAKnockoutIsHeard) {
    const AudioManager& audio = *AudioManager::instance;
    // Sums the play counts over first up to but not including end. The three groups below use the
    // next group's first index as their end, so they rely on slap, turn end and knockout sounds
    // being numbered in that order.
    const auto played = [&](int first, int end) {
        int n = 0;
        for (int i = first; i < end; ++i)
            n += audio.PlayCounts()[static_cast<std::size_t>(i)];
        return n;
    };
    const auto hits = [&] { return played(AudioTuning::kSlapFirst, AudioTuning::kTurnEndFirst); };
    const auto voices = [&] { return played(AudioTuning::kTurnEndFirst, AudioTuning::kKnockout); };
    const auto knockouts = [&] { return played(AudioTuning::kKnockout, AudioTuning::kKnockout + 1); };

    StartDuel(kLevel, 0); // the player's slap takes nothing; the enemy's first one finishes him
    OpenDuel();
    controller().Slap(ColorSection::Yellow);
    ASSERT_TRUE(RunUntil([&] { return hits() == 1; }, 3)) << "the enemy cracked, still standing";
    ASSERT_TRUE(RunUntil([&] { return voices() == 1; }, 3)) << "the player's voice as the slap ends";
    ASSERT_TRUE(RunUntil([&] { return player().isDie; }, 8));
    EXPECT_EQ(knockouts(), 1);
    EXPECT_EQ(hits(), 1) << "no crack after the player's own knockout";

    // Unloading and stepping clears the first duel away before the second one loads. The play
    // counts are not reset, so the checks after it expect totals over both duels: knockouts 1 + 1
    // = 2, and hits 1 + 1 = 2.
    engine().scenes.UnloadSceneAsync(2);
    Step(2);
    StartDuel(kLevel, kOneSlapWins);
    OpenDuel();
    controller().Slap(ColorSection::Yellow);
    ASSERT_TRUE(RunUntil([&] { return enemy().isDie; }, 3));
    EXPECT_EQ(knockouts(), 2);
    EXPECT_EQ(hits(), 2) << "the enemy's knockout ends on a crack";
}

TEST_F(DuelFightersTest, TheEnemysFallKnocksOverTheSpectatorsItLandsOnAndTheRestCheerOn) {
    StartDuel(kLevel, kOneSlapWins);
    std::vector<RandomAnimKhanGia*> crowd = Spectators();
    ASSERT_FALSE(crowd.empty());
    int canFall = 0;
    for (RandomAnimKhanGia* s : crowd) {
        canFall += HasBodies(*s) ? 1 : 0;
        // Bodies and a standing collider come together or not at all; the check after the fall
        // relies on this when it dereferences the collider of a fallen spectator.
        EXPECT_EQ(HasBodies(*s), s->standingCollider != nullptr);
        const Animator& anim = *s->gameObject().GetComponent<Animator>();
        EXPECT_EQ(anim.CurrentStateName(), RandomAnimKhanGia::kStates[s->DrawnAnimation()]);
        EXPECT_GE(anim.speed, 0.8f);
        EXPECT_LT(anim.speed, 1.2f);
    }
    EXPECT_GT(canFall, 0);
    EXPECT_LT(canFall, static_cast<int>(crowd.size())) << "bodies only where a fall can reach";

    OpenDuel();
    controller().Slap(ColorSection::Yellow);
    ASSERT_TRUE(RunUntil([&] { return enemy().isDie; }, 3));
    RunFor(3);
    int fallen = 0;
    for (RandomAnimKhanGia* s : crowd) {
        const bool down = s->IsFallen();
        fallen += down ? 1 : 0;
        // Holds for both outcomes: the fallen have their animation off so it can't pull against
        // the ragdoll, the others keep theirs.
        EXPECT_EQ(s->gameObject().GetComponent<Animator>()->enabled(), !down);
        if (down) {
            EXPECT_FALSE(s->standingCollider->enabled());
        }
    }
    EXPECT_GT(fallen, 0) << "the enemy lands in the front row";
    // The same as at most canFall: a spectator without bodies can't be among the fallen.
    EXPECT_LT(fallen, canFall + 1);
}

TEST_F(DuelFightersTest, ASpectatorGoesDownOnceForALayerEightHitAndIgnoresEverythingElse) {
    // The duel is never opened here and no slap is thrown, so the balls are what hits the
    // spectators.
    StartDuel(kLevel, 100);
    std::vector<RandomAnimKhanGia*> reachable;
    for (RandomAnimKhanGia* s : Spectators())
        if (HasBodies(*s)) reachable.push_back(s);
    // Indexes 0 and 1 are used below, one spectator for each layer.
    ASSERT_GE(reachable.size(), 2u);
    // Balls dropped onto two spectators' heads: one on the crowd's own layer, one on layer 8.
    const auto drop = [&](RandomAnimKhanGia& s, int layer) {
        GameObject* ball = CreateGameObject("Ball");
        ball->layer = layer;
        ball->transform.SetPosition(s.transform().Position() + Vec3(0, 2.6f, 0));
        ball->AddComponent<SphereCollider>(0.15f);
        ball->AddComponent<Rigidbody>()->SetMass(3);
    };
    // Same ball, same height, different layer: a different outcome can then be put down to the
    // layer.
    drop(*reachable[0], Layers::Crowd);
    drop(*reachable[1], Layers::Fighters);
    RunFor(1.5);
    EXPECT_FALSE(reachable[0]->IsFallen()) << "touched from another layer";
    EXPECT_TRUE(reachable[0]->gameObject().GetComponent<Animator>()->enabled());
    ASSERT_TRUE(reachable[1]->IsFallen());

    // A second hit on the fallen one changes nothing: still a ragdoll, no animation.
    const Animator& anim = *reachable[1]->gameObject().GetComponent<Animator>();
    drop(*reachable[1], Layers::Fighters);
    Collision again;
    again.layer = Layers::Fighters;
    // Called directly as well, so the handler surely sees a second layer 8 hit even if the ball
    // misses the body lying on the floor.
    reachable[1]->OnCollisionEnter(again);
    RunFor(1.5);
    EXPECT_TRUE(reachable[1]->IsFallen());
    EXPECT_FALSE(anim.enabled());
    std::vector<Rigidbody*> parts;
    reachable[1]->gameObject().GetComponentsInChildren(parts);
    for (const Rigidbody* part : parts)
        EXPECT_FALSE(part->isKinematic());
}

} // namespace
} // namespace heft::test
