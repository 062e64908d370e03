// Sphere overlaps and ray casts: masks, switched-off colliders, exact shapes, stable order, and
// no allocation once the buffers are warm.

#include "PhysicsFixture.h"
#include "engine/diag/AllocationCounter.h"
#include "engine/physics/BulletAllocationCounter.h"

#include <fmt/format.h>
#include <vector>

namespace heft::test {
namespace {

// Builds small collider scenes and compares what OverlapSphere and Raycast return with distances
// worked out by hand. Names turns an overlap result into object names, so one comparison checks
// both content and order. Switching a collider or its object off or on has to show in the next
// query with no step between. A changed pose, scale, parent or layer goes through Step or
// SyncTransforms first. The last test repeats a batch of queries and counts the allocations of the
// second run.
constexpr int kWeights = 3;
constexpr int kObstacles = 5;

class QueryTest : public PhysicsFixture {};

// Keeps the span's order and copies the strings, so the result no longer depends on the buffer
// behind the span.
std::vector<std::string> Names(std::span<Collider* const> colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders)
        names.push_back(c->gameObject().name);
    return names;
}

TEST_F(QueryTest, OverlapSphereKeepsToTheMaskAndSkipsSwitchedOffColliders) {
    Ball("weightA", Vec3(1, 0, 0), 0.3f, kWeights);
    Box("wall", Vec3(0, 0, 1), Vec3(1), kObstacles);
    SphereCollider* b = Ball("weightB", Vec3(-2, 0, 0), 0.3f, kWeights);
    // Its nearest surface is 9.7 from the origin, beyond the radius of 3, so it tests the distance
    // limit on the same layer as the two expected weights.
    Ball("farWeight", Vec3(10, 0, 0), 0.3f, kWeights);

    EXPECT_EQ(Names(physics.OverlapSphere(Vec3(0), 3, LayerBit(kWeights))),
              (std::vector<std::string>{"weightA", "weightB"}));
    EXPECT_EQ(Names(physics.OverlapSphere(Vec3(0), 3, LayerBit(kObstacles))),
              (std::vector<std::string>{"wall"}));

    b->SetEnabled(false);
    EXPECT_EQ(Names(physics.OverlapSphere(Vec3(0), 3, LayerBit(kWeights))),
              (std::vector<std::string>{"weightA"}));
    // The object goes inactive before the collider is enabled again, so the next query meets a
    // collider whose own switch is on and only the object's state can keep it out.
    b->gameObject().SetActive(false);
    b->SetEnabled(true);
    EXPECT_EQ(Names(physics.OverlapSphere(Vec3(0), 3, LayerBit(kWeights))),
              (std::vector<std::string>{"weightA"}))
        << "a collider on an inactive object is out of physics";
    b->gameObject().SetActive(true);
    EXPECT_EQ(Names(physics.OverlapSphere(Vec3(0), 3, LayerBit(kWeights))),
              (std::vector<std::string>{"weightA", "weightB"}));
}

TEST_F(QueryTest, OverlapSphereResultsComeInCreationOrderWhereverTheyLie) {
    // Built far apart and near, in an order unlike their positions, so the tree's order differs.
    const float xs[] = {4, -3, 0.5f, 2, -1, 3.5f, -4, 1};
    // z cycles through -1, 0 and 1. The farthest centres, w0 at (4, -1) and w6 at (-4, -1), are
    // about 4.12 from the origin, so a radius of 6 takes in all eight and the comparison is about
    // order alone.
    for (int i = 0; i < 8; ++i)
        Ball(fmt::format("w{}", i), Vec3(xs[i], 0, static_cast<float>(i % 3) - 1), 0.2f);
    Step(); // after a step Bullet has moved its leaves between trees
    EXPECT_EQ(Names(physics.OverlapSphere(Vec3(0), 6)),
              (std::vector<std::string>{"w0", "w1", "w2", "w3", "w4", "w5", "w6", "w7"}));
}

struct OverlapCase {
    const char* what;
    Vec3 centre;
    float radius;
    bool overlaps;
};

// A unit box turned 45 degrees about y, a ball of radius 0.5 and a lying capsule.
TEST_F(QueryTest, OverlapSphereTestsEachPrimitiveExactly) {
    BoxCollider* box = Box("box", Vec3(0), Vec3(1), 1);
    box->transform().SetEulerAngles(Vec3(0, 45, 0));
    Ball("ball", Vec3(10, 0, 0), 0.5f, 2);
    Make<CapsuleCollider>("capsule", Vec3(20, 0, 0), 3, 0.5f, 3.0f, 0);
    // The box was turned after it joined physics. This brings the new pose to the queries without
    // running a step.
    physics.SyncTransforms();

    const float diagonal = std::sqrt(0.5f); // half the box's diagonal
    // The turned box reaches 0.707 along x at its corner but only 0.5 along the diagonal at its
    // face. The ball case at 11.5 is exact contact, 0.5 + 1.0 from the centre, and counts as an
    // overlap. The capsule is 3 long with radius 0.5, so its cap centres lie at x 19 and 21 and
    // its tip at 21.5. A centre at 21.9 is 0.4 away, between the radii 0.39 and 0.41.
    const OverlapCase cases[] = {
        {"box corner just reached along x", Vec3(diagonal + 0.5f - 0.01f, 0, 0), 0.5f, true},
        {"box corner just missed along x", Vec3(diagonal + 0.5f + 0.01f, 0, 0), 0.5f, false},
        {"box face just reached along the diagonal", Vec3(0.5f + 0.49f, 0, 0.5f + 0.49f) * diagonal, 0.5f,
         true},
        {"ball surface touched", Vec3(11.5f, 0, 0), 1.0f, true},
        {"ball just missed", Vec3(11.51f, 0, 0), 1.0f, false},
        {"capsule cap reached along its axis", Vec3(21.9f, 0, 0), 0.41f, true},
        {"capsule cap missed along its axis", Vec3(21.9f, 0, 0), 0.39f, false},
        {"capsule side reached", Vec3(20.9f, 0.9f, 0), 0.41f, true},
        {"capsule side missed", Vec3(20.9f, 0.9f, 0), 0.39f, false},
    };
    // The queries pass no mask, so the shapes stand 10 apart to keep each case from reaching a
    // neighbour.
    for (const OverlapCase& c : cases)
        EXPECT_EQ(!physics.OverlapSphere(c.centre, c.radius).empty(), c.overlaps) << c.what;
}

TEST_F(QueryTest, RaycastHitsTheObstacleInFrontOfATargetAndOnlyOnTheMask) {
    Box("target", Vec3(0, 1, 10), Vec3(1), kWeights);
    Box("wall", Vec3(0, 1, 5), Vec3(4, 2, 0.5f), kObstacles);
    const Vec3 eye(0, 1, 0);
    const Vec3 toTarget = Vec3(0, 1, 10) - eye;

    RaycastHit hit;
    // The direction is 10 long and not normalised, while the distance is passed separately. The
    // hit distance must come back in world units: the wall is 0.5 thick around z = 5, so its near
    // face is at 4.75.
    ASSERT_TRUE(physics.Raycast(eye, toTarget, glm::length(toTarget), LayerBit(kObstacles), &hit));
    EXPECT_EQ(hit.gameObject->name, "wall");
    EXPECT_NEAR(hit.distance, 4.75f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 4.75f, 1e-4f);

    EXPECT_FALSE(physics.Raycast(eye, toTarget, 4.7f, LayerBit(kObstacles))) << "stops short of the wall";
    EXPECT_FALSE(physics.Raycast(eye, -toTarget, 100, kAllLayers)) << "nothing behind";
    ASSERT_TRUE(physics.Raycast(eye, toTarget, 100, LayerBit(kWeights), &hit));
    EXPECT_EQ(hit.gameObject->name, "target") << "the wall is not on the weights' layer";
}

TEST_F(QueryTest, RaycastIgnoresSwitchedOffCollidersAndTheOneItStartsIn) {
    BoxCollider* wall = Box("wall", Vec3(0, 0, 5), Vec3(4, 4, 1));
    Make<CapsuleCollider>("pillar", Vec3(0, 0, 8), 0, 0.5f, 4.0f, 1);
    // The ray starts at the centre of this ball, whose surface it would cross at z = 2, well
    // before the wall's face at 4.5.
    Ball("room", Vec3(0), 2.0f);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(0), Vec3(0, 0, 1), kMaxRayDistance, kAllLayers, &hit));
    EXPECT_EQ(hit.gameObject->name, "wall") << "the ball around the origin is not reported";
    wall->SetEnabled(false);
    ASSERT_TRUE(physics.Raycast(Vec3(0), Vec3(0, 0, 1), kMaxRayDistance, kAllLayers, &hit));
    EXPECT_EQ(hit.gameObject->name, "pillar");
    // The pillar stands upright at z = 8 with radius 0.5, so its near side is at 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(QueryTest, CollidersFollowTheirTransformScaleParentAndLayerAtTheNextStep) {
    BoxCollider* box = Box("box", Vec3(0), Vec3(1));
    box->transform().SetPosition(Vec3(5, 0, 0));
    box->transform().SetLocalScale(Vec3(4, 1, 1));
    Step();
    EXPECT_TRUE(physics.OverlapSphere(Vec3(0), 0.1f).empty());
    EXPECT_EQ(physics.OverlapSphere(Vec3(3.1f, 0, 0), 0.2f).size(), 1u) << "the box spans x 3..7 now";

    // Moved with its parent, which has no collider of its own.
    GameObject* cart = CreateGameObject("cart");
    // The cart is still at the origin here, so the box stays at x = 5, and moving the cart by 10
    // in z must carry it to (5, 0, 10).
    box->transform().SetParent(&cart->transform);
    cart->transform.SetPosition(Vec3(0, 0, 10));
    Step();
    EXPECT_EQ(physics.OverlapSphere(Vec3(5, 0, 10), 0.2f).size(), 1u);
    EXPECT_TRUE(physics.OverlapSphere(Vec3(5, 0, 0), 0.2f).empty());

    // Given another layer without moving: the query's mask follows it.
    box->gameObject().layer = kObstacles;
    // Nothing moved since the last step, so a refresh driven by poses alone would miss the new
    // layer. The two queries check that the old bit no longer matches and the new one does.
    Step();
    EXPECT_TRUE(physics.OverlapSphere(Vec3(5, 0, 10), 0.2f, LayerBit(0)).empty());
    EXPECT_EQ(physics.OverlapSphere(Vec3(5, 0, 10), 0.2f, LayerBit(kObstacles)).size(), 1u);
}

TEST_F(QueryTest, AFallingBodyFollowsAnAncestorMovedBeforeAnythingReadItsPose) {
    // The step writes the ball's pose and nothing reads it back: the ball, the axle and the cart
    // above it are all out of date when the cart moves, and the ball must still hear of it.
    GameObject* cart = CreateGameObject("cart");
    GameObject* axle = CreateGameObject("axle", &cart->transform);
    Rigidbody* ball = DynamicBall("ball", Vec3(0, 10, 0));
    ball->transform().SetParent(&axle->transform);
    // Do not read a position between this step and the cart's move: that would bring the chain up
    // to date and the case under test would be gone.
    Step();
    cart->transform.SetPosition(Vec3(0, 0, 50));
    Step();
    EXPECT_NEAR(ball->transform().Position().z, 50.0f, 1e-3f);
    EXPECT_EQ(physics.OverlapSphere(ball->transform().Position(), 0.1f).size(), 1u);
    // The radius of 0.6 looks for a collider left behind at z = 0, at the height the ball has now.
    EXPECT_TRUE(physics.OverlapSphere(Vec3(0, ball->transform().Position().y, 0), 0.6f).empty());

    // Moved under another parent, it follows that one and no longer the first.
    GameObject* sled = CreateGameObject("sled");
    ball->transform().SetParent(&sled->transform);
    Step();
    // The ball was at z = 50 when it joined the sled, and keeps that place. The cart's further 50
    // would put it at 100 if it still followed the cart, while the sled's move gives x = 30 and
    // leaves z at 50.
    cart->transform.SetPosition(Vec3(0, 0, 100));
    sled->transform.SetPosition(Vec3(30, 0, 0));
    Step();
    EXPECT_NEAR(ball->transform().Position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(ball->transform().Position().z, 50.0f, 1e-3f);
    EXPECT_EQ(physics.OverlapSphere(ball->transform().Position(), 0.1f).size(), 1u);
}

TEST_F(QueryTest, QueriesAllocateNothingOnceWarm) {
    // A grid of 20 by 10 balls. Because i and i % 20 are both odd or both even, odd columns are
    // weights and even columns are obstacles, so both kinds of query have something to find.
    for (int i = 0; i < 200; ++i)
        Ball("w", Vec3(static_cast<float>(i % 20), 0, static_cast<float>(i / 20)), 0.3f,
             i % 2 ? kWeights : kObstacles);
    Step(2);
    auto queries = [this] {
        int found = 0;
        for (int i = 0; i < 50; ++i) {
            const Vec3 at(static_cast<float>(i % 20), 0, static_cast<float>(i % 10));
            found += static_cast<int>(physics.OverlapSphere(at, 6, LayerBit(kWeights)).size());
            found += physics.Raycast(at, Vec3(1, 0, 1), 20, LayerBit(kObstacles)) ? 1 : 0;
        }
        return found;
    };
    // The warm run uses the same lambda as the measured one, so the buffers have already met the
    // same result sizes.
    EXPECT_GT(queries(), 0); // warms the buffers
    BulletAllocationCounter bullet;
    // Read after the Bullet counter is built, so that setting up the counter is not charged to the
    // queries. This count is a running total and needs a starting value, whereas the Bullet
    // counter is compared with 0 directly.
    const std::uint64_t before = AllocationCount();
    EXPECT_GT(queries(), 0);
    EXPECT_EQ(AllocationCount() - before, 0u) << "operator new calls in 100 warm queries";
    EXPECT_EQ(bullet.allocations(), 0) << "Bullet allocations in 100 warm queries";
}

} // namespace
} // namespace heft::test
