// The follow rig driving the main camera: follow with damping, the camera-offset, follow-zoom,
// follow-bounds and safe-area extensions, the punch, noise, and which virtual camera is live.

#include "engine/render/CameraRig.h"

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraOffsetExtension.h"
#include "engine/render/FollowBoundsExtension.h"
#include "engine/render/FollowZoomExtension.h"
#include "engine/render/SafeAreaExtension.h"
#include "engine/render/ViewportAnchor.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineFixture.h"

namespace heft::test {

class CameraRigTest : public EngineFixture {
protected:
    CameraRigTest() {
        InstallSystems(engine(), SystemSetup::Presentation(false));
        camera = CreateGameObject("Main Camera")->AddComponent<Camera>();
        target = CreateGameObject("Player");
        GameObject* rigObject = CreateGameObject("Virtual Camera");
        rigObject->transform.SetEulerAngles({40, 0, 0}); // looking down along +z
        rig = rigObject->AddComponent<VirtualCamera>();
        rig->follow = &target->transform;
        rig->followOffset = {0, 10, -12};
        rig->damping = Vec3(0.5f);
    }
    Camera* camera = nullptr;
    GameObject* target = nullptr;
    VirtualCamera* rig = nullptr;
};

TEST_F(CameraRigTest, FollowsTheTargetWithDampingAndOffsetsAlongItsOwnAxes) {
    Step();
    EXPECT_EQ(camera->transform().Position(), Vec3(0, 10, -12)); // the first frame snaps
    target->transform.SetPosition({5, 0, 0});
    Step();
    const float x = camera->transform().Position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 5.0f); // damped
    RunFor(5.0);
    EXPECT_NEAR(camera->transform().Position().x, 5.0f, 1e-2f);
    EXPECT_NEAR(Math::Angle(camera->transform().Forward(), rig->transform().Forward()), 0.0f, 1e-3f);

    // The offset moves the camera along its own forward axis (it looks down at 40 degrees).
    auto* offset = rig->gameObject().AddComponent<CameraOffsetExtension>();
    offset->offset = {0, 0, -300};
    const Vec3 before = rig->transform().Position();
    Step();
    const Vec3 moved = camera->transform().Position() - before;
    EXPECT_NEAR(glm::length(moved), 300.0f, 0.1f);
    EXPECT_NEAR(Math::Angle(moved, -rig->transform().Forward()), 0.0f, 0.1f);
    EXPECT_LT(glm::length(rig->transform().Position() - before), 1e-3f); // the body is not offset
}

TEST_F(CameraRigTest, FollowZoomWidensTheViewForAWiderTargetWithinItsLimits) {
    auto* zoom = rig->gameObject().AddComponent<FollowZoomExtension>();
    zoom->minFieldOfView = 20;
    zoom->maxFieldOfView = 70;
    zoom->damping = 0;
    const float distance = glm::length(rig->followOffset);
    struct Case {
        float width;
        float fieldOfView;
    };
    const Case cases[] = {
        {0, 20},                                            // narrowest limit
        {10, 2 * std::atan(5 / distance) * Math::kRad2Deg}, // inside the limits
        {14, 2 * std::atan(7 / distance) * Math::kRad2Deg}, // wider target, wider view
        {1000, 70},                                         // widest limit
    };
    float previous = 0;
    for (const Case& c : cases) {
        zoom->width = c.width;
        Step();
        EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 1e-2f) << "width " << c.width;
        EXPECT_GE(camera->fieldOfView, previous);
        previous = camera->fieldOfView;
    }
    // With damping the lens eases towards the new width instead of jumping.
    zoom->damping = 1.0f;
    zoom->width = 0;
    Step();
    EXPECT_GT(camera->fieldOfView, 60.0f);
    RunFor(10.0);
    EXPECT_NEAR(camera->fieldOfView, 20.0f, 1e-2f);
    // Without the extension the lens field of view rules.
    zoom->SetEnabled(false);
    rig->lens.fieldOfView = 45;
    Step();
    EXPECT_EQ(camera->fieldOfView, 45.0f);
}

TEST_F(CameraRigTest, NoiseGainShakesTheCameraAndZeroGainStopsIt) {
    RunFor(1.0);
    const Vec3 rest = camera->transform().Position();
    rig->noise.amplitudeGain = 1;
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        moved = std::max(moved, glm::length(camera->transform().Position() - rest));
    }
    EXPECT_GT(moved, 0.05f);
    EXPECT_LT(moved, 1.0f);
    rig->noise.amplitudeGain = 0;
    Step();
    EXPECT_NEAR(glm::length(camera->transform().Position() - rest), 0.0f, 1e-4f);
}

TEST_F(CameraRigTest, HighestPriorityEnabledVirtualCameraIsLive) {
    GameObject* other = CreateGameObject("Close-up");
    other->transform.SetPosition({0, 2, -3});
    auto* closeUp = other->AddComponent<VirtualCamera>();
    closeUp->priority = 20;
    Step();
    EXPECT_EQ(engine().GetSystem<CameraRig>()->Live(), closeUp);
    EXPECT_EQ(camera->transform().Position(), Vec3(0, 2, -3));
    closeUp->SetEnabled(false);
    Step();
    EXPECT_EQ(engine().GetSystem<CameraRig>()->Live(), rig);
}

TEST_F(CameraRigTest, FollowBoundsHoldTheViewOverTheRectangleAndCentreItWhenWider) {
    // Straight down from 20 units with a 60 degree lens: the view is a rectangle on the ground,
    // 11.55 units from its centre to the top and bottom edges, 11.55 x aspect to the sides.
    rig->transform().SetEulerAngles({90, 0, 0});
    rig->followOffset = {0, 20, 0};
    rig->damping = Vec3(0.0f);
    rig->lens.fieldOfView = 60;
    auto* bounds = rig->gameObject().AddComponent<FollowBoundsExtension>();
    bounds->min = {-20, -30};
    bounds->max = {20, 30};
    const float halfDepth = 20 * std::tan(30 * Math::kDeg2Rad), halfWidth = halfDepth * camera->Aspect();
    const struct {
        Vec3 target;
        Vec2 expected; // camera x, z
    } cases[] = {
        {{0, 0, 0}, {0, 0}},                                 // well inside: untouched
        {{19, 0, 29}, {20 - halfWidth, 30 - halfDepth}},     // the far right corner
        {{-19, 0, -29}, {-20 + halfWidth, -30 + halfDepth}}, // the near left corner
        {{5, 0, -25}, {5, -30 + halfDepth}},                 // held along one axis only
    };
    for (const auto& c : cases) {
        target->transform.SetPosition(c.target);
        Step();
        const Vec3 at = camera->transform().Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.target.x << ", " << c.target.z;
        EXPECT_NEAR(at.z, c.expected.y, 1e-3f) << c.target.x << ", " << c.target.z;
        EXPECT_NEAR(at.y, 20.0f, 1e-4f);
    }
    // A rectangle narrower than the view: centred across, still held along.
    bounds->min = {-3, -30};
    bounds->max = {5, 30};
    target->transform.SetPosition({4, 0, 29});
    Step();
    EXPECT_NEAR(camera->transform().Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(camera->transform().Position().z, 30 - halfDepth, 1e-3f);

    // Tilted as in the hole game, the near edge of the frame stops on the rectangle's near edge.
    rig->transform().SetEulerAngles({50, 0, 0});
    rig->followOffset = Quat(rig->transform().Rotation()) * Vec3(0, 0, -30);
    bounds->min = {-20, -30};
    target->transform.SetPosition({0, 0, -29});
    Step();
    EXPECT_NEAR(camera->WorldToViewportPoint({0, 0, -30}).y, 0.0f, 1e-3f);
    EXPECT_GT(camera->WorldToViewportPoint(target->transform.Position()).y, 0.0f)
        << "the target stays in view";
}

TEST_F(CameraRigTest, TheSafeAreaKeepsTheBoxClearOfTheControlsPastTheBoundsAndCentresOneTooLarge) {
    // As in the hole game: far back, tilted 50 degrees, a narrow lens, the view held over a floor
    // whose far edge the target walks up to.
    rig->transform().SetEulerAngles({50, 0, 0});
    rig->followOffset = Quat(rig->transform().Rotation()) * Vec3(0, 0, -200);
    rig->damping = Vec3(0.0f);
    rig->lens.fieldOfView = 5;
    auto* bounds = rig->gameObject().AddComponent<FollowBoundsExtension>();
    bounds->min = {-10, -20};
    bounds->max = {10, 20};
    const Vec3 boxMin(-0.5f, 0, -0.5f), boxMax(0.5f, 2, 0.5f);
    const auto projected = [&](const Vec3& at) { // the box's extent on screen, viewport fractions
        Vec2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner = at + Vec3(i & 1 ? boxMax.x : boxMin.x, i & 2 ? boxMax.y : boxMin.y,
                                          i & 4 ? boxMax.z : boxMin.z);
            const Vec2 v(camera->WorldToViewportPoint(corner));
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    const Vec3 atTheTop(8, 0, 19.5f);
    target->transform.SetPosition(atTheTop);
    Step();
    const auto [freeLo, freeHi] = projected(atTheTop);
    ASSERT_GT(freeHi.y, 0.8f) << "held by the bounds, the box walks up under the top controls";
    ASSERT_GT(freeHi.x, 0.8f);

    auto* safe = rig->gameObject().AddComponent<SafeAreaExtension>();
    safe->areaMin = {0.05f, 0.1f};
    safe->areaMax = {0.75f, 0.7f};
    const struct {
        Vec3 at;
        bool moves; // the camera leaves where the bounds alone put it
    } cases[] = {{atTheTop, true}, {{-8, 0, -19.5f}, true}, {{0, 0, 0}, false}};
    for (const auto& c : cases) {
        target->transform.SetPosition(c.at);
        safe->Keep(c.at + boxMin, c.at + boxMax);
        safe->SetEnabled(false);
        Step();
        const Vec3 held = camera->transform().Position();
        safe->SetEnabled(true);
        Step();
        const auto [lo, hi] = projected(c.at);
        EXPECT_GE(lo.x, 0.05f - 1e-4f) << c.at.z;
        EXPECT_GE(lo.y, 0.1f - 1e-4f) << c.at.z;
        EXPECT_LE(hi.x, 0.75f + 1e-4f) << c.at.z;
        EXPECT_LE(hi.y, 0.7f + 1e-4f) << c.at.z;
        EXPECT_EQ(glm::length(camera->transform().Position() - held) > 1e-3f, c.moves) << c.at.z;
        EXPECT_NEAR(camera->transform().Position().y, held.y, 1e-3f) << "it slides along the ground";
    }
    // The top edge is reached exactly: the least slide that clears the controls.
    target->transform.SetPosition(atTheTop);
    safe->Keep(atTheTop + boxMin, atTheTop + boxMax);
    Step();
    EXPECT_NEAR(projected(atTheTop).second.y, 0.7f, 1e-3f);

    // An area too small for the box: centred in it.
    safe->areaMin = {0.49f, 0.49f};
    safe->areaMax = {0.51f, 0.51f};
    Step();
    const auto [lo, hi] = projected(atTheTop);
    EXPECT_NEAR((lo.x + hi.x) / 2, 0.5f, 1e-3f);
    EXPECT_NEAR((lo.y + hi.y) / 2, 0.5f, 2e-3f);

    safe->Release();
    Step();
    EXPECT_NEAR(projected(atTheTop).second.y, freeHi.y, 1e-4f) << "released, the bounds alone hold it";
}

TEST_F(CameraRigTest, APunchNarrowsTheLensAtOnceAndEasesBackOverItsTime) {
    rig->lens.fieldOfView = 40;
    Step();
    rig->Punch(0.1f, 0.3f);
    Step();
    EXPECT_NEAR(camera->fieldOfView, 36.0f, 1e-3f);
    RunFor(0.15);
    EXPECT_GT(camera->fieldOfView, 36.0f);
    EXPECT_LT(camera->fieldOfView, 40.0f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

} // namespace heft::test

namespace heft::test {

// An anchored object stays at its point of the screen, upright and facing the camera, at its
// share of the view's height, in the frame the camera moves.
TEST_F(CameraRigTest, AViewportAnchorHoldsItsPointOfTheScreenInTheFrameTheCameraMoves) {
    GameObject* figure = CreateGameObject("Figure");
    auto* anchor = figure->AddComponent<ViewportAnchor>();
    anchor->viewport = {0.1f, 0.2f};
    anchor->height = 2;
    anchor->screenHeight = 0.25f;
    Step();
    for (const Vec3 at : {Vec3(3, 0, 0), Vec3(-40, 2, 9)}) {
        target->transform.SetPosition(at);
        Step();
        const Vec3 seen = camera->WorldToViewportPoint(figure->transform.Position());
        EXPECT_NEAR(seen.x, 0.1f, 1e-4f);
        EXPECT_NEAR(seen.y, 0.2f, 1e-4f);
        EXPECT_NEAR(seen.z, ViewportAnchor::kNearMargin * camera->nearClip, 1e-3f)
            << "just past the near plane";
        const Vec3 top = figure->transform.Position() +
                         figure->transform.Up() * anchor->height * figure->transform.LocalScale().y;
        EXPECT_NEAR(camera->WorldToViewportPoint(top).y - seen.y, 0.25f, 1e-3f)
            << "a quarter of the view tall";
        EXPECT_NEAR(Math::Angle(figure->transform.Forward(), -camera->transform().Forward()), 0.0f, 1e-2f)
            << "facing the camera";
    }
}

} // namespace heft::test
