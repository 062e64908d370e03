#pragma once
// A virtual follow camera. It does not draw: the CameraRig system takes the enabled virtual
// camera with the highest priority each frame and moves the main Camera to its result.
//
// Per frame (LateUpdate, game time): the body follows `follow` at `followOffset` (world
// axes), each axis easing with its own damping time; the virtual camera's own object moves
// with it. The aim looks at `lookAt` when set, else keeps the object's rotation (the look
// direction set by content). The extensions on the same object then adjust the result:
// CameraOffsetExtension (an offset along the camera's own axes), FollowZoomExtension (the
// field of view that keeps a width of the target in frame), FollowBoundsExtension (the view
// held over a rectangle of the ground, for the screen's aspect), SafeAreaExtension (a box kept
// clear of the screen's controls, past the bounds if need be). A punch narrows the lens for a
// moment before the last two, so they frame the punched view. Noise shakes last.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

class Transform;

struct LensSettings {
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

// Perlin shake. The result scales with amplitudeGain (0 = still, 1 = the amplitudes below).
struct CameraNoise {
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;
    Vec3 positionAmplitude{0.3f, 0.3f, 0.15f}; // world units along the camera's axes
    Vec3 rotationAmplitude{1.5f, 1.5f, 2.0f};  // degrees about the camera's axes
    float frequency = 2.5f;                    // noise cycles per second
};

// What a virtual camera asks the main camera to be this frame.
struct CameraState {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    LensSettings lens;
};

class VirtualCamera : public Behaviour {
public:
    Transform* follow = nullptr;    // may be null: the camera stays where its object is
    Transform* lookAt = nullptr;    // may be null: the object's rotation is the look direction
    Vec3 followOffset{0, 8, -10};   // from the follow target, world axes
    Vec3 damping{0.3f, 0.3f, 0.3f}; // seconds to close most of the gap per axis; 0 = rigid
    LensSettings lens;
    CameraNoise noise;
    int priority = 10; // the highest enabled one drives the main camera

    // Computes this frame's state (called by the rig; dt in seconds of game time).
    void UpdateState(float dt);
    const CameraState& state() const { return state_; }
    // The next update jumps straight to the target (after a teleport or a scene start).
    void SnapNextUpdate() { snap_ = true; }
    // Narrows the field of view by `zoom` (a fraction) at once, easing back over `seconds` of
    // game time: a punch in. A new punch replaces a running one.
    void Punch(float zoom, float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 BodyPosition(float dt);
    void ApplyPunch(float dt);
    void ApplyNoise(float dt);

    CameraState state_;
    float noiseTime_ = 0;
    float punchZoom_ = 0, punchLength_ = 0, punchAge_ = 0; // no punch while the age is past the length
    bool snap_ = true;
};

} // namespace heft
