// The humanoid ragdoll: kinematic parts follow the animation; switched to dynamic (with a push
// or none) the body collapses in one piece and ends lying on the floor.

#include "app/SystemTable.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidPose.h"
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

// One state: the right arm swings forward over half a second and stays out in front.
std::shared_ptr<const AnimatorController> ReachController() {
    auto c = std::make_shared<AnimatorController>(HumanoidRig::BoneNames());
    c->AddState(0, "Reach", MakeHumanoidClip("Reach", 1.0f, false, [](float t) {
                    HumanoidPose pose;
                    pose.Set(B::UpperArmR, -90.0f * std::min(1.0f, 2.0f * t), 0, 0);
                    return pose;
                }));
    return c;
}

class RagdollTest : public EngineFixture {
protected:
    RagdollTest() {
        SystemSetup systems;
        systems.physics = true;
        systems.animators = true;
        systems.physicsSettings = {}; // the engine's: every layer meets every other
        InstallSystems(engine(), std::move(systems));
        engine().world.BeginBatch();
        GameObject* floor = CreateGameObject("floor");
        floor->transform.SetPosition(Vec3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>(Vec3(40, 1, 40));
        body = CreateGameObject("body");
        rig.emplace(HumanoidRig::Build(body->transform));
        parts = HumanoidRagdoll::Build(*rig);
        animator = body->AddComponent<Animator>(ReachController());
        engine().world.EndBatch();
    }

    // A fall: the animator lets go and every part turns dynamic with one push.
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
    RunFor(0.55); // the hand is out in front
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
    } const cases[] = {{"a push", 20}, {"no push", 0}};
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
