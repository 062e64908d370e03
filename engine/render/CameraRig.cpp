/*
 * Keeps a list of non-owning pointers to virtual cameras and, once per LateUpdate, advances the
 * chosen one and writes its pose and lens over the main camera's.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace heft {

CameraRig::CameraRig() = default;

CameraRig::~CameraRig() = default;

void CameraRig::Add(VirtualCamera& camera) {
    // Removing first prevents duplicates and moves a camera added again to the back, where it wins
    // ties.
    Remove(camera);
    cameras_.push_back(&camera);
}

void CameraRig::Remove(VirtualCamera& camera) {
    if (auto it = std::find(cameras_.begin(), cameras_.end(), &camera); it != cameras_.end())
        cameras_.erase(it);
}

VirtualCamera* CameraRig::Live() const {
    VirtualCamera* best = nullptr;
    // With priorities 10, 20, 20 the >= picks the third.
    for (VirtualCamera* c : cameras_)
        if (!best || c->priority >= best->priority) best = c;
    return best;
}

void CameraRig::LateUpdate() {
    VirtualCamera* live = Live();
    if (!live) return;
    // Updated before the main camera is looked up, so its state advances even when there is none
    // to drive.
    live->UpdateState(engine().time.deltaTime);
    Camera* camera = Camera::main(engine());
    if (!camera) return;
    const CameraState& s = live->state();
    camera->transform().SetPosition(s.position);
    camera->transform().SetRotation(s.rotation);
    camera->fieldOfView = s.lens.fieldOfView;
    camera->nearClip = s.lens.nearClip;
    camera->farClip = s.lens.farClip;
}

} // namespace heft
