// The humanoid ragdoll: kinematic parts follow the animation; switched to dynamic (with the
// duel's push, or none as the crowd's spectators) the body collapses in one piece and ends lying
// on the floor.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/HumanoidControllers.h"
#include "engine/anim/HumanoidRagdoll.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <optional>

namespace heft::test {
namespace {

using B = HumanoidBone;

class RagdollTest : public EngineFixture {
protected:
    RagdollTest() {
        engine().AddSystem<PhysicsSystem>();
        engine().AddSystem<AnimatorSystem>();
        engine().world.BeginBatch();
        GameObject* floor = CreateGameObject("floor");
        floor->transform.SetPosition(Vec3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>(Vec3(40, 1, 40));
        body = CreateGameObject("fighter");
        rig.emplace(HumanoidRig::Build(body->transform));
        parts = HumanoidRagdoll::Build(*rig);
        animator = body->AddComponent<Animator>(HumanoidControllers::Fighter());
        engine().world.EndBatch();
    }

    // What the duel does when a fighter falls.
    void Collapse(float push) {
        animator->SetEnabled(false);
        const Vec3 impulse = (body->transform.Right() + body->transform.Up()) * push;
        for (Rigidbody* part : parts) {
            part->SetKinematic(false);
            part->AddForce(impulse, ForceMode::Impulse);
        }
    }
    // How far each bone's joint has come away from where its parent bone holds it.
    float WorstJointGap() const {
        float worst = 0;
        for (int i = 1; i < kHumanoidBoneCount; ++i) {
            const auto bone = static_cast<B>(i);
            const Vec3 held = rig->bone(HumanoidRig::Parent(bone)).TransformPoint(rig->RestPosition(bone));
            worst = std::max(worst, glm::length(rig->bone(bone).Position() - held));
        }
        return worst;
    }
    float Highest() const {
        float y = -1e9f;
        for (int i = 0; i < kHumanoidBoneCount; ++i)
            y = std::max(y, rig->bone(static_cast<B>(i)).Position().y);
        return y;
    }

    GameObject* body = nullptr;
    std::optional<HumanoidRig> rig;
    std::vector<Rigidbody*> parts;
    Animator* animator = nullptr;
};

TEST_F(RagdollTest, KinematicPartsFollowTheAnimation) {
    ASSERT_EQ(parts.size(), static_cast<std::size_t>(kHumanoidBoneCount));
    animator->SetInteger("IDNormalSlap", 0);
    animator->SetTrigger("NormalSlap");
    RunFor(0.55); // the slapping hand is out in front
    Rigidbody* hand = parts[static_cast<std::size_t>(BoneIndex(B::HandR))];
    const Vec3 palm = rig->bone(B::HandR).TransformPoint(rig->Primitive(B::HandR).center);
    Step(); // physics reads the pose at the start of the next frame, before the animator moves on
    EXPECT_TRUE(hand->isKinematic());
    EXPECT_GT(palm.z, 0.4f);
    EXPECT_NEAR(glm::length(hand->worldCenterOfMass() - palm), 0, 1e-4f);
    EXPECT_LT(WorstJointGap(), 1e-4f);
}

TEST_F(RagdollTest, SwitchedToDynamicTheBodyCollapsesInOnePieceOntoTheFloor) {
    struct {
        const char* what;
        float push;
    } const cases[] = {{"the duel's push", 20}, {"no push", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        animator->SetEnabled(true);
        for (Rigidbody* part : parts)
            part->SetKinematic(true);
        body->transform.SetPosition(Vec3(0));
        RunFor(0.5);
        EXPECT_GT(Highest(), 1.65f) << "standing: the neck joint is 1.7 up";
        Collapse(c.push);
        float worstGap = 0;
        for (int i = 0; i < 240; ++i) {
            Step();
            worstGap = std::max(worstGap, WorstJointGap());
        }
        EXPECT_LT(worstGap, 0.08f) << "the joints held the body together";
        EXPECT_LT(Highest(), 0.6f) << "lying down";
        EXPECT_LT(rig->bone(B::Pelvis).Position().y, 0.35f);
        EXPECT_GT(rig->bone(B::Head).Position().y, 0.0f) << "on the floor, not through it";
        for (Rigidbody* part : parts)
            EXPECT_LT(glm::length(part->velocity()), 0.3f) << part->gameObject().name << " still moving";
        if (c.push > 0) {
            EXPECT_GT(rig->bone(B::Pelvis).Position().x, 0.3f) << "pushed to its right";
        }
    }
}

} // namespace
} // namespace heft::test
