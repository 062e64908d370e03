/*
 * Keeps non-owning lists of virtual cameras and viewport anchors and turns them into one main
 * camera pose per LateUpdate. The winner is picked afresh on each call, so a changed priority
 * counts without adding the camera again. The lists hold raw pointers, so an object must be
 * removed before it is destroyed.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewportAnchor.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace heft {

CameraRig::CameraRig() = default;

CameraRig::~CameraRig() = default;

void CameraRig::Add(VirtualCamera& camera) {
    // Adding a camera again moves it to the end, so it is listed once and counts as the latest.
    Remove(camera);
    cameras_.push_back(&camera);
}

void CameraRig::Remove(VirtualCamera& camera) {
    if (auto it = std::find(cameras_.begin(), cameras_.end(), &camera); it != cameras_.end())
        cameras_.erase(it);
}

VirtualCamera* CameraRig::Live() const {
    VirtualCamera* best = nullptr;
    // With priorities 10, 5, 10 the third camera wins, as >= lets a later equal replace an earlier
    // one.
    for (VirtualCamera* c : cameras_)
        if (!best || c->priority >= best->priority) best = c;
    return best;
}

void CameraRig::AddAnchor(ViewportAnchor& anchor) {
    RemoveAnchor(anchor);
    anchors_.push_back(&anchor);
}

void CameraRig::RemoveAnchor(ViewportAnchor& anchor) {
    if (auto it = std::find(anchors_.begin(), anchors_.end(), &anchor); it != anchors_.end())
        anchors_.erase(it);
}

void CameraRig::LateUpdate() {
    Camera* camera = Camera::main(engine());
    if (VirtualCamera* live = Live()) {
        // Runs even without a main camera, so the live state keeps up with game time.
        live->UpdateState(engine().time.deltaTime);
        if (camera) {
            const CameraState& s = live->state();
            camera->transform().SetPosition(s.position);
            camera->transform().SetRotation(s.rotation);
            camera->fieldOfView = s.lens.fieldOfView;
            camera->nearClip = s.lens.nearClip;
            camera->farClip = s.lens.farClip;
        }
    }
    if (!camera) return;
    // Placed last, so anchors see the pose and lens copied above, not the previous frame's.
    for (ViewportAnchor* anchor : anchors_)
        anchor->Place(*camera);
}

} // namespace heft
