// The humanoid rig: its proportions stand on the ground, and a rig with its ragdoll copied from a
// template is found again and holds together as the copy's own.

#include "engine/anim/HumanoidRig.h"

#include "engine/anim/HumanoidRagdoll.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>

namespace heft::test {
namespace {

using B = HumanoidBone;

// Checks a built rig in two ways. One test builds it bare and reads the rest pose straight back.
// The other builds rig and ragdoll on a template, instantiates that, and looks the rig up again in
// the copy. The order matters there: the ragdoll has to be on the template before copying, and the
// links between parts are checked before the bodies are let go to fall.
class HumanoidRigTest : public EngineFixture {};

TEST_F(HumanoidRigTest, TheRestPoseStandsOnTheGroundWithLimbsWhereTheirNamesSay) {
    GameObject* root = CreateGameObject("body");
    // Set before the build, since the bones are expected to take the root's layer as they are
    // created.
    root->layer = 9;
    const HumanoidRig rig = HumanoidRig::Build(root->transform);
    for (int i = 0; i < kHumanoidBoneCount; ++i) {
        const auto bone = static_cast<B>(i);
        Transform& t = rig.bone(bone);
        EXPECT_EQ(t.gameObject().name, HumanoidRig::BoneName(bone));
        EXPECT_EQ(t.gameObject().layer, 9);
        if (bone != B::Pelvis) {
            EXPECT_EQ(t.Parent(), &rig.bone(HumanoidRig::Parent(bone)));
        }
    }
    // The underside of a foot in world space: half the primitive's height below its centre, taken
    // in the bone's own space and then transformed.
    const auto bottom = [&](B foot) {
        const BonePrimitive p = rig.Primitive(foot);
        return rig.bone(foot).TransformPoint(p.center - Vec3(0, 0.5f * p.size.y, 0)).y;
    };
    EXPECT_NEAR(bottom(B::FootL), 0.0f, 1e-5f);
    EXPECT_NEAR(bottom(B::FootR), 0.0f, 1e-5f);
    const BonePrimitive head = rig.Primitive(B::Head);
    EXPECT_NEAR(rig.bone(B::Head).TransformPoint(head.center).y + head.radius, 2.0f, 0.05f) << "2 units tall";
    EXPECT_LT(rig.bone(B::HandL).Position().x, -0.3f) << "left on -x";
    EXPECT_GT(rig.bone(B::HandR).Position().x, 0.3f);
    EXPECT_GT(rig.Primitive(B::FootR).center.z, 0.0f) << "toes forward";
    EXPECT_EQ(HumanoidRig::Mirror(B::LowerArmL), B::LowerArmR);
    EXPECT_EQ(HumanoidRig::Mirror(B::Head), B::Head);
}

TEST_F(HumanoidRigTest, AnInstantiatedRagdollIsFoundAgainAndJointedToItsOwnParts) {
    engine().AddSystem<PhysicsSystem>();
    GameObject* floor = CreateGameObject("floor");
    floor->transform.SetPosition(Vec3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>(Vec3(40, 1, 40));
    GameObject* blueprint = CreateTemplate("body");
    const HumanoidRig original = HumanoidRig::Build(blueprint->transform);
    HumanoidRagdoll::Build(original);

    GameObject* copy = Instantiate(*blueprint, Vec3(3, 0, 0), Quat(1, 0, 0, 0));
    const std::optional<HumanoidRig> rig = HumanoidRig::Find(copy->transform);
    ASSERT_TRUE(rig.has_value());
    EXPECT_EQ(&rig->bone(B::Head).Root()->gameObject(), copy);
    // Starts at 1 because the first bone is the root, which has no parent to be jointed to.
    for (int i = 1; i < kHumanoidBoneCount; ++i) {
        const auto* joint = rig->bone(static_cast<B>(i)).gameObject().GetComponent<Joint>();
        ASSERT_NE(joint, nullptr);
        // Compares addresses, since a joint still pointing at the template's body would be
        // non-null too and pass a weaker check.
        EXPECT_EQ(&joint->connectedBody->gameObject(),
                  &rig->bone(HumanoidRig::Parent(static_cast<B>(i))).gameObject())
            << "points into the copy";
        EXPECT_TRUE(joint->isActive());
    }
    std::vector<Rigidbody*> parts;
    copy->GetComponentsInChildren(parts);
    ASSERT_EQ(parts.size(), static_cast<std::size_t>(kHumanoidBoneCount));
    for (Rigidbody* part : parts) {
        EXPECT_TRUE(part->isKinematic());
        // Kinematic parts would hold the pose; only dynamic ones fall under gravity.
        part->SetKinematic(false);
    }
    RunFor(3);
    float top = 0;
    for (int i = 0; i < kHumanoidBoneCount; ++i)
        top = std::max(top, rig->bone(static_cast<B>(i)).Position().y);
    EXPECT_LT(top, 0.6f) << "collapsed";
    // The copy stood at x = 3 and the template at 0, so the tolerance of 0.8 allows for the sprawl
    // of the fall but not for a body dragged towards the template.
    EXPECT_NEAR(rig->bone(B::Pelvis).Position().x, 3.0f, 0.8f) << "where the copy stood";
    EXPECT_EQ(original.bone(B::Pelvis).Position(), Vec3(0, 1, 0)) << "the template is untouched";
}

} // namespace
} // namespace heft::test
