// Joints: a hinge turns only within its range, in the stated direction; a ball joint keeps its
// bodies together; joints wait for both bodies and act once one is dynamic.

#include "engine/physics/Joint.h"

#include "PhysicsFixture.h"

#include <cmath>

namespace heft::test {
namespace {

class JointTest : public PhysicsFixture {
protected:
    // A kinematic block with a dynamic bar hanging from its underside at y = 2.
    Joint* Hang(JointKind kind) {
        engine().world.BeginBatch();
        BoxCollider* top = Box("top", Vec3(0, 2.25f, 0), Vec3(0.5f));
        parent = top->gameObject().AddComponent<Rigidbody>();
        parent->SetKinematic(true);
        GameObject* bar = CreateGameObject("bar");
        bar->transform.SetPosition(Vec3(0, 2, 0));
        bar->AddComponent<CapsuleCollider>(0.1f, 1.0f, 1, Vec3(0, -0.5f, 0));
        child = bar->AddComponent<Rigidbody>();
        Joint* joint = bar->AddComponent<Joint>();
        joint->connectedBody = parent;
        joint->kind = kind;
        joint->axis = kind == JointKind::Hinge ? Vec3(1, 0, 0) : Vec3(0, -1, 0);
        engine().world.EndBatch();
        return joint;
    }
    // The bar's swing about x from hanging straight down, degrees (positive: its foot went to -z).
    float SwingX() const {
        const Vec3 d = child->transform().TransformDirection(Vec3(0, -1, 0));
        return std::atan2(-d.z, -d.y) * Math::kRad2Deg;
    }
    Vec3 Foot() const { return child->transform().TransformPoint(Vec3(0, -1, 0)); }

    Rigidbody* parent = nullptr;
    Rigidbody* child = nullptr;
};

TEST_F(JointTest, AHingeBendsOnlyWithinItsRangeAndTheRightWay) {
    Joint* knee = Hang(JointKind::Hinge);
    knee->lowerLimit = 0;
    knee->upperLimit = 60;
    knee->Rebuild();
    ASSERT_TRUE(knee->isActive());
    struct {
        const char* what;
        float pushZ; // newtons at the bar's foot, held on
        float low, high;
    } const cases[] = {
        {"pushed back: turns positive about x and rests at the upper limit", -20, 55, 63},
        {"pushed forward: rests at the lower limit", 20, -3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        child->SetUseGravity(false);
        for (int i = 0; i < 90; ++i) {
            child->AddForceAtPosition(Vec3(0, 0, c.pushZ), Foot());
            Step();
        }
        EXPECT_GE(SwingX(), c.low);
        EXPECT_LE(SwingX(), c.high);
        EXPECT_NEAR(glm::length(child->transform().Position() - Vec3(0, 2, 0)), 0, 0.02f)
            << "pinned at the pivot";
    }
}

TEST_F(JointTest, ABallJointHoldsTheBodiesTogetherWithinItsCone) {
    Joint* shoulder = Hang(JointKind::Ball);
    shoulder->swingLimit = 30;
    shoulder->twistLimit = 10;
    shoulder->Rebuild();
    child->AddForceAtPosition(Vec3(6, 0, 0), Foot(), ForceMode::Impulse);
    RunFor(2);
    const Vec3 d = child->transform().TransformDirection(Vec3(0, -1, 0));
    EXPECT_LE(Math::Angle(d, Vec3(0, -1, 0)), 34.0f) << "within the cone";
    EXPECT_NEAR(glm::length(child->transform().Position() - Vec3(0, 2, 0)), 0, 0.02f);
}

TEST_F(JointTest, AJointWaitsForBothBodiesAndFollowsThemInAndOut) {
    Joint* joint = Hang(JointKind::Ball);
    EXPECT_TRUE(joint->isActive());
    parent->collider()->SetEnabled(false);
    EXPECT_FALSE(joint->isActive()) << "its connected body left the world";
    RunFor(0.5);
    EXPECT_LT(child->transform().Position().y, 1.0f) << "the bar fell free";
    child->transform().SetPosition(Vec3(0, 2, 0));
    child->transform().SetRotation(Quat(1, 0, 0, 0));
    child->SetVelocity(Vec3(0));
    Step();
    parent->gameObject().GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(joint->isActive()) << "back with the same frame";
    RunFor(1);
    EXPECT_NEAR(child->transform().Position().y, 2.0f, 0.02f);
}

} // namespace
} // namespace heft::test
