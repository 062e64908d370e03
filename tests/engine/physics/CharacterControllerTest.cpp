// The character controller: walls stop it and are reported, it stands on boxes and ramps, steps
// up low ledges, falls off high ones and lands, and grows out of the floor.

#include "engine/physics/CharacterController.h"

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

#include <vector>

namespace heft::test {
namespace {

// Puts a character into small worlds of boxes, lets it walk for a while, then checks where its
// feet are, whether it is grounded and what it hit. Each frame Walker turns a direction and its
// own fall speed into one Move, and HitLog on the same object collects the hits the controller
// reports. Character builds all three and stores them in the fixture, so the helpers refer to the
// character made last. An object's position is at its feet, not at the middle of the capsule.
constexpr int kWallLayer = 7;
constexpr float kGravity = -20.0f; // units/s^2, applied by the walker as the game does

struct HitLog : Behaviour {
    std::vector<ControllerColliderHit> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
    bool Touched(const GameObject& o) const {
        for (const auto& h : hits)
            if (h.gameObject == &o) return true;
        return false;
    }
};

// Walks the controller every frame at `speed` along `direction`, with its own fall speed.
struct Walker : Behaviour {
    CharacterController* controller = nullptr;
    Vec3 direction{0.0f};
    float speed = 4.0f;
    float fallSpeed = 0;
    void Update() override {
        const float dt = Time::DeltaTime();
        // On the ground the speed restarts at one frame's gravity instead of zero, so each Move
        // still presses down and can find the floor; in the air it builds up. With a dt of 0.02
        // that is -0.4 units/s, or 0.008 units down per Move.
        fallSpeed = controller->isGrounded() ? kGravity * dt : fallSpeed + kGravity * dt;
        controller->Move(direction * speed * dt + Vec3(0, fallSpeed * dt, 0));
    }
};

class CharacterControllerTest : public PhysicsFixture {
protected:
    CharacterController* Character(const Vec3& feet, const Vec3& direction = Vec3(0)) {
        // Nothing wakes until the position and the walker's controller are set; Walker uses that
        // pointer without a check.
        engine().world.BeginBatch();
        GameObject* o = CreateGameObject("character");
        o->transform.SetPosition(feet);
        controller = o->AddComponent<CharacterController>();
        log = o->AddComponent<HitLog>();
        walker = o->AddComponent<Walker>();
        walker->controller = controller;
        walker->direction = direction;
        engine().world.EndBatch();
        return controller;
    }
    Vec3 Feet() const { return controller->transform().Position(); }

    CharacterController* controller = nullptr;
    HitLog* log = nullptr;
    Walker* walker = nullptr;
};

TEST_F(CharacterControllerTest, WalkingIntoAWallStopsAndReportsTheWallsObject) {
    Floor();
    BoxCollider* wall = Box("wall", Vec3(3, 1, 0), Vec3(1, 2, 6), kWallLayer);
    Character(Vec3(0), Vec3(1, 0, 0));
    RunFor(2);
    // The wall's face is at 3 - 0.5 = 2.5 and the capsule's radius is 0.5, so the feet stop near x
    // = 2. Unhindered, 2 s at 4 units/s would carry them to 8.
    EXPECT_NEAR(Feet().x, 3 - 0.5f - 0.5f, 0.03f) << "its surface stops a skin short of the wall's face";
    EXPECT_NEAR(Feet().y, 0.0f, 0.03f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(controller->collisionFlags() & kCollidedSides);
    ASSERT_TRUE(log->Touched(wall->gameObject()));
    // The log holds floor contacts too, so look for the wall's first hit. Its normal points back
    // at the character, against the direction of the move.
    for (const auto& h : log->hits)
        if (h.gameObject == &wall->gameObject()) {
            EXPECT_EQ(h.layer, kWallLayer);
            EXPECT_EQ(h.controller, controller);
            EXPECT_NEAR(h.normal.x, -1.0f, 0.01f);
            EXPECT_NEAR(h.moveDirection.x, 1.0f, 0.01f);
            EXPECT_NEAR(h.point.x, 2.5f, 0.05f);
            break;
        }
    const auto before = log->hits.size();
    Step();
    EXPECT_GT(log->hits.size(), before) << "pressing on keeps reporting, once per Move";
}

TEST_F(CharacterControllerTest, ItSlidesAlongAWallItMeetsAtAnAngle) {
    Floor();
    Box("wall", Vec3(2, 1, 0), Vec3(1, 2, 20), kWallLayer);
    Character(Vec3(0), glm::normalize(Vec3(1, 0, 1)));
    RunFor(1.5);
    EXPECT_NEAR(Feet().x, 2 - 0.5f - 0.5f, 0.03f);
    // The sideways part alone is 4 * 0.707 * 1.5, about 4.2 units, so 2.5 leaves room for some
    // loss but not for sticking.
    EXPECT_GT(Feet().z, 2.5f) << "keeps the part of the motion along the wall";
}

TEST_F(CharacterControllerTest, WalkingOffALedgeFallsAndLands) {
    Floor();
    Box("platform", Vec3(0, 1, 0), Vec3(4, 2, 4)); // top at y = 2, edge at x = 2
    Character(Vec3(0, 2, 0), Vec3(1, 0, 0));
    Step(10);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Feet().y, 2.0f, 0.03f);
    bool fell = false;
    for (int i = 0; i < 120 && !fell; ++i) {
        Step();
        // Asking for a drop of 0.1 as well keeps a single ungrounded frame at the edge from
        // counting as a fall.
        fell = !controller->isGrounded() && Feet().y < 1.9f;
    }
    ASSERT_TRUE(fell) << "walked off the edge";
    walker->direction = Vec3(0);
    RunFor(1.5);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.03f) << "landed on the floor";
    // Past the platform's edge, so the ground it stands on is the floor.
    EXPECT_GT(Feet().x, 2.0f);
}

struct GroundCase {
    const char* what;
    float rampDegrees; // the slab turned about z; 0 is a flat box
    float height;      // the slab's thickness: the step's height when flat
    bool climbs;       // ends up on top of it
};

TEST_F(CharacterControllerTest, ItClimbsLowStepsAndWalkableRampsButNotWallsOrSteepSlopes) {
    const GroundCase cases[] = {
        {"low step", 0, 0.25f, true},
        {"high step", 0, 0.6f, false},
        {"gentle ramp", 20, 0.2f, true},
        {"steep ramp", 60, 0.2f, false},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider* floor = Floor();
        // The slab starts at x = 2; a ramp is a long slab turned about its near bottom edge.
        BoxCollider* slab = Box("slab", Vec3(0), Vec3(8, c.height, 4));
        const float a = c.rampDegrees * Math::kDeg2Rad;
        slab->transform().SetEulerAngles(Vec3(0, 0, c.rampDegrees));
        // Places the slab's centre by turning its offset from the near bottom edge, (4, height /
        // 2), by the ramp angle, then moves that edge to (1.8, -0.1), slightly below the floor.
        // Unturned, the 0.25 slab has its centre at (5.8, 0.025) and its top at 0.15; the 0.6
        // slab's top is at 0.5.
        slab->transform().SetPosition(Vec3(2 + 4 * std::cos(a) - 0.5f * c.height * std::sin(a) - 0.2f,
                                           4 * std::sin(a) + 0.5f * c.height * std::cos(a) - 0.1f, 0));
        Character(Vec3(0), Vec3(1, 0, 0));
        RunFor(1.5);
        // A tiny probe just under the feet touches the slab only when the character stands on it.
        // Together with x > 2.5 this tells climbing from stopping at the foot.
        const bool surfaceAtFeet = slab->worldShape().OverlapsSphere(Feet() - Vec3(0, 0.05f, 0), 0.01f);
        EXPECT_EQ(Feet().x > 2.5f && surfaceAtFeet, c.climbs) << "feet at " << Feet().x << ", " << Feet().y;
        EXPECT_TRUE(controller->isGrounded());
        for (GameObject* o : {&floor->gameObject(), &slab->gameObject(), &controller->gameObject()})
            Destroy(o);
        // Destroy waits for the end of a frame, so without this step the next case would be built
        // among the old objects.
        Step();
    }
}

TEST_F(CharacterControllerTest, GrowingInPlaceRisesOutOfTheFloorRatherThanSinking) {
    Floor();
    Character(Vec3(0, 0, 0));
    Step(5);
    // Scales about the feet: the radius goes from 0.5 to 1 and the capsule's centre from 1 to 2
    // above them.
    controller->transform().SetLocalScale(Vec3(2));
    Step(5);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f) << "feet stay on the floor at twice the size";
    controller->center(); // the centre scales too: the capsule now spans y 0..4
    EXPECT_NEAR(controller->worldShape().position.y, 2.0f, 0.05f);
    EXPECT_NEAR(controller->worldShape().size.radius, 1.0f, 1e-5f);
}

TEST_F(CharacterControllerTest, DynamicBodiesAreSolidToItAndItIsFoundByQueries) {
    Floor();
    Rigidbody* crate =
        Make<BoxCollider>("crate", Vec3(2, 0.5f, 0), 0, Vec3(1))->gameObject().AddComponent<Rigidbody>();
    crate->SetMass(500);
    Character(Vec3(0), Vec3(1, 0, 0));
    RunFor(0.5);
    // The crate's near face is at 1.5, so the feet stop by x = 1; unhindered they would reach 2 in
    // this time.
    EXPECT_LT(Feet().x, 2 - 0.5f - 0.5f + 0.05f);
    EXPECT_TRUE(log->Touched(crate->gameObject()));
    // The probe sits in the middle of the capsule, clear of both floor and crate, so only the
    // character can be what it finds.
    EXPECT_FALSE(physics.OverlapSphere(Feet() + Vec3(0, 1, 0), 0.1f).empty());
}

} // namespace
} // namespace heft::test
