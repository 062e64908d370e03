#pragma once
// The camera that the frame is drawn from: perspective with a vertical field of view, looking
// along its object's forward (+z). It renders a left-handed frame, so screen right is the
// camera's +x. The follow rig (CameraRig) moves the main camera; without a rig it stays where
// its object is.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

class Engine;

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;     // world units
    float farClip = 1000.0f;
    Color clearColor = Math::Hex(0x8ED6FF);
    bool isMain = true;
    // Part of the screen drawn to, as fractions of it (x, y from the bottom-left, width, height).
    Vec4 viewportRect{0, 0, 1, 1};

    // The main camera of `engine`, or null.
    static Camera* main(const Engine& engine);

    Mat4 ViewMatrix() const;
    // Aspect = width / height of the viewport rectangle on the engine's screen.
    Mat4 ProjectionMatrix() const;
    float Aspect() const;
    // x, y in 0..1 across the camera's view (0, 0 bottom-left); z = distance in front, world units.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // Screen pixels, origin bottom-left; z as above.
    Vec3 WorldToScreenPoint(const Vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace heft
