/*
 * Runs an engine behind a hidden offscreen window and turns its frames into pictures. SetUp opens
 * the window before it makes the engine, and TearDown lets them go in the reverse order before SDL
 * quits. In between, a test builds the stage, steps frames or holds an animator at a chosen
 * moment, and then shoots. The pictures that come back are plain pixels, which can be joined side
 * by side and kept on disk.
 */
#include "tests/support/PictureStage.h"

#include "app/SystemTable.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Primitives.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace heft::test {

void PictureStage::SetUp() {
    Log::SetEchoToStderr(false);
    // Has to come before Open, since SDL reads the driver name when its video starts; the 1
    // replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A failure leaves SetUp here with engine_ still null, which the reset in TearDown accepts.
    ASSERT_TRUE(
        window_.Open({.title = "pictures", .width = 64, .height = 64, .vsync = false, .hidden = true}));
    engine_ = std::make_unique<Engine>();
    SystemSetup systems = SystemSetup::Presentation(true);
    systems.physics = true;
    systems.animators = true;
    systems.tweens = true;
    InstallSystems(*engine_, std::move(systems));
}

void PictureStage::TearDown() {
    engine_.reset();
    window_.Close();
    SDL_Quit();
}

void PictureStage::BuildStage(const Vec3& eye, const Vec3& target, float fieldOfView, unsigned floorColour) {
    GameObject* cameraObject = CreateGameObject("Camera");
    camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = fieldOfView;
    camera->clearColor = Math::Hex(0x9ADCFF);
    cameraObject->transform.SetPosition(eye);
    cameraObject->transform.LookAt(target);

    GameObject* sun = CreateGameObject("Sun");
    auto* light = sun->AddComponent<DirectionalLight>();
    light->intensity = 0.9f;
    // From above, over the camera's left shoulder: the light travels the way the camera looks.
    const Vec3 look = target - eye;
    // atan2(x, z) is the camera's heading, 0 along +z, and the sun is turned 28 degrees from it. A
    // camera looking along +x gives 90 + 28 = 118. The pitch stays 48 however steeply the camera
    // looks.
    sun->transform.SetEulerAngles({48, std::atan2(look.x, look.z) * Math::kRad2Deg + 28, 0});

    GameObject* floor = CreateGameObject("Floor");
    floor->transform.SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(Vec3(60, 1, 60));
    auto material = std::make_shared<Material>();
    material->color = Math::Hex(floorColour);
    GameObject* tiles = CreateGameObject("FloorTop", &floor->transform);
    // The floor box is 1 high and centred at y = -0.5, so half a unit up puts the visible plane at
    // world y = 0, level with the top that bodies rest on.
    tiles->transform.SetLocalPosition({0, 0.5f, 0});
    tiles->AddComponent<MeshRenderer>(Primitives::Plane(60, 60), material)->castShadow = false;
}

void PictureStage::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->Frame(kFrame);
}

// The order matters: Play picks the state, Advance moves into it, and switching the animator off
// last keeps later steps from carrying the pose on.
void PictureStage::Hold(Animator& animator, const char* state, float seconds) {
    animator.speed = 1;
    animator.Play(state);
    animator.Advance(seconds);
    animator.SetEnabled(false);
}

Picture PictureStage::Shoot(int width, int height) {
    // Shoot does not put the earlier screen size back.
    engine_->screen = {2 * width, 2 * height};
    const TempDir shots; // its own folder: test processes run side by side
    const std::string big = shots.File("characters_2x.png");
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
    // failure the size check below decides what comes back.
    EXPECT_TRUE(engine_->GetSystem<GlRenderer>()->Screenshot(big));
    const Picture shot(big);
    // Starts black, so a missing or wrongly sized screenshot still gives a picture of the size
    // asked for, with the test marked as failed.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height) * 3, 0);
    if (shot.width() == 2 * width && shot.height() == 2 * height) {
        // Reads the stored rows directly and not through Picture::At: source and result are both
        // top row first, so no flip is needed.
        const auto at = [&](int x, int y, int c) {
            return shot.rgb()[(static_cast<std::size_t>(y) * shot.width() + x) * 3 + c];
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                    at(2 * x + 1, 2 * y + 1, c);
                    // Adding 2 rounds to the nearest: 10 + 11 + 11 + 11 = 43 gives 45 / 4 = 11,
                    // where 43 / 4 would give 10. Four times 255 gives 1022 / 4 = 255, so the byte
                    // cannot overflow.
                    rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
    } else {
        ADD_FAILURE() << "no screenshot";
    }
    return Picture(width, height, std::move(rgb));
}

void PictureStage::Keep(const std::string& name, const Picture& picture) {
    const char* dir = std::getenv("HEFT_PICTURES");
    if (!dir) return;
    const std::size_t pixels = static_cast<std::size_t>(picture.width() * picture.height());
    // Filled with 255 so that alpha is already opaque; the loop writes just the three colours.
    std::vector<std::uint8_t> rgba(pixels * 4, 255);
    for (std::size_t i = 0; i < pixels; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i * 4 + c] = picture.rgb()[i * 3 + c];
    EXPECT_TRUE(WritePng((std::filesystem::path(dir) / (name + ".png")).string(), picture.width(),
                         picture.height(), rgba, false));
}

Picture PictureStage::Beside(const std::vector<Picture>& pictures) {
    int width = 0;
    // The first picture sets the height. Rows line up at the top, so a taller picture loses its
    // bottom rows and a shorter one leaves black below it. An empty list gives a 0 x 0 picture.
    const int height = pictures.empty() ? 0 : pictures.front().height();
    for (const Picture& p : pictures)
        width += p.width();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height) * 3, 0);
    int left = 0;
    for (const Picture& p : pictures) {
        for (int y = 0; y < std::min(height, p.height()); ++y)
            std::copy_n(p.rgb().begin() + static_cast<std::ptrdiff_t>(y) * p.width() * 3, p.width() * 3,
                        rgb.begin() + (static_cast<std::ptrdiff_t>(y) * width + left) * 3);
        // With widths 100 and 50, the second picture's rows start at column 100 of a 150-wide row.
        left += p.width();
    }
    return Picture(width, height, std::move(rgb));
}

} // namespace heft::test
