#pragma once
// Holds its object at a fixed place on the screen in front of the main camera: a model shown as
// part of a screen, over the 3D world (the UI still draws over it). `viewport` is the point
// across the camera's view where the object's origin sits (0..1 from the bottom-left), just
// beyond the camera's near plane, so in front of all it draws; the object stands upright on the screen,
// facing the camera turned by `yaw` degrees about its up, and is scaled so that `height` of its
// own units span `screenHeight` of the view's height whatever the lens.
//
// The CameraRig places every enabled anchor right after it moves the main camera, so an anchor
// never lags a frame behind the camera; without a main camera it stays where it was.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

class Camera;

class ViewportAnchor : public Behaviour {
public:
    static constexpr float kNearMargin = 1.25f; // its distance in front, in near-plane distances

    Vec2 viewport{0.5f, 0.5f};
    float height = 1.0f;       // the object's own height, in its own units
    float screenHeight = 0.1f; // the share of the view's height it spans
    float yaw = 0;             // degrees about its up; 0 faces the camera

    void Place(const Camera& camera);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace heft
