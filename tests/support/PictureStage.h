#pragma once
// A lit stage for pictures of the characters and effects through the real GL renderer under
// SDL's offscreen driver: a floor, a sun, a camera, the animators, physics and particles.
// Pictures are drawn at twice the size and halved, so the edges are smooth; with
// HEFT_PICTURES=<dir> each one is also copied there (docs/poses and docs/effects hold the
// committed ones).

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/platform/Window.h"
#include "tests/support/Picture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace heft {
class Animator;
class Camera;
class GameObject;
} // namespace heft

namespace heft::test {

class PictureStage : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // The stage itself: floor, sun and a camera at `eye` looking at `target`.
    void BuildStage(const Vec3& eye, const Vec3& target, float fieldOfView, unsigned floorColour = 0xA8D88A);
    void Step(int frames = 1);
    // Holds `animator` in `state` at `seconds` into it (the animator stops there).
    static void Hold(Animator& animator, const char* state, float seconds);
    // Draws the frame at `width` x `height` (at twice that, halved).
    Picture Shoot(int width, int height);
    // Writes the picture as <name>.png into HEFT_PICTURES when that is set.
    static void Keep(const std::string& name, const Picture& picture);
    // The pictures side by side, left to right (all of one height).
    static Picture Beside(const std::vector<Picture>& pictures);

    Engine& engine() { return *engine_; }
    Camera* camera = nullptr;

private:
    Window window_;
    std::unique_ptr<Engine> engine_;
};

} // namespace heft::test
