/*
 * Computes where a virtual camera wants the main camera to be. UpdateState eases the body towards
 * its target, aims it, then passes the result through the enabled extensions on the same object, a
 * running punch and the noise, each step working on what the earlier ones left in state_. Enabling
 * registers the camera with the CameraRig and makes its next update jump to the target.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraOffsetExtension.h"
#include "engine/render/CameraRig.h"
#include "engine/render/FollowBoundsExtension.h"
#include "engine/render/FollowZoomExtension.h"
#include "engine/render/SafeAreaExtension.h"

#include <cmath>
#include <stb_perlin.h>

namespace heft {

namespace {
float Ease(float from, float to, float damping, float dt) {
    if (damping <= 0) return to;
    // The exponential makes the result independent of the frame rate for a still target: with
    // damping 0.3, one step of 0.3 s or two of 0.15 s both leave about 37% of the gap.
    return from + (to - from) * (1.0f - std::exp(-dt / damping));
}
} // namespace

Vec3 VirtualCamera::BodyPosition(float dt) {
    Transform& own = transform();
    if (!follow) return own.Position();
    const Vec3 target = follow->Position() + followOffset;
    Vec3 p = own.Position();
    if (snap_) {
        p = target;
    } else {
        for (int axis = 0; axis < 3; ++axis)
            p[axis] = Ease(p[axis], target[axis], damping[axis], dt);
    }
    // Only the eased position goes back to the object; offset, confinement and noise stay in
    // state_, so they do not feed into the next frame's easing.
    own.SetPosition(p);
    return p;
}

void VirtualCamera::UpdateState(float dt) {
    state_.position = BodyPosition(dt);
    state_.rotation =
        lookAt ? Math::LookRotation(lookAt->Position() - state_.position) : transform().Rotation();
    // Copied afresh each update, so the punch's multiplication below does not build up.
    state_.lens = lens;
    if (const auto* ext = gameObject().GetComponent<CameraOffsetExtension>(); ext && ext->enabled())
        state_.position += state_.rotation * ext->offset;
    if (auto* zoom = gameObject().GetComponent<FollowZoomExtension>(); zoom && zoom->enabled()) {
        const Transform* target = lookAt ? lookAt : follow;
        const float distance = target ? glm::length(target->Position() - state_.position) : 10.0f;
        state_.lens.fieldOfView = zoom->Apply(distance, dt);
    }
    ApplyPunch(dt);
    const Screen& screen = engine().screen;
    const float aspect = screen.height > 0 ? float(screen.width) / float(screen.height) : 1080.0f / 1920.0f;
    if (const auto* bounds = gameObject().GetComponent<FollowBoundsExtension>(); bounds && bounds->enabled())
        state_.position = bounds->Confine(state_.position, state_.rotation, state_.lens.fieldOfView, aspect);
    if (const auto* safe = gameObject().GetComponent<SafeAreaExtension>(); safe && safe->enabled())
        state_.position = safe->Frame(state_.position, state_.rotation, state_.lens.fieldOfView, aspect);
    ApplyNoise(dt);
    snap_ = false;
}

void VirtualCamera::Punch(float zoom, float seconds) {
    punchZoom_ = zoom;
    punchLength_ = seconds;
    punchAge_ = 0;
}

void VirtualCamera::ApplyPunch(float dt) {
    if (punchAge_ >= punchLength_) return;
    const float left = 1.0f - punchAge_ / punchLength_; // 1 at the punch, 0 when it is over
    // With a zoom of 0.2 over 0.5 s the factor is 0.8 at first and 0.95 after 0.25 s.
    state_.lens.fieldOfView *= 1.0f - punchZoom_ * left * left;
    punchAge_ += dt;
}

void VirtualCamera::ApplyNoise(float dt) {
    noiseTime_ += dt * noise.frequency * noise.frequencyGain;
    if (noise.amplitudeGain == 0) return;
    Vec3 p, r;
    for (int axis = 0; axis < 3; ++axis) {
        // A separate line through the noise for each axis, so the axes do not shake in step.
        const auto channel = static_cast<float>(axis) * 17.3f;
        p[axis] = stb_perlin_noise3(noiseTime_, channel, 0.5f, 0, 0, 0);
        r[axis] = stb_perlin_noise3(noiseTime_, channel, 7.5f, 0, 0, 0);
    }
    state_.position += state_.rotation * (p * noise.positionAmplitude * noise.amplitudeGain * 2.0f);
    state_.rotation = state_.rotation * Math::Euler(r * noise.rotationAmplitude * noise.amplitudeGain * 2.0f);
}

void VirtualCamera::OnEnable() {
    snap_ = true;
    if (auto* rig = engine().GetSystem<CameraRig>()) rig->Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* rig = engine().GetSystem<CameraRig>()) rig->Remove(*this);
}

} // namespace heft
