/*
 * Caches the camera in Awake, listens for the end-of-loading event while enabled, and lets Update
 * move the lens once that event has set the flag. The flag is not cleared here, so later
 * ZoomCamera targets are followed too.
 */
#include "game/hole/ZoomCameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/EventDispatcher.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void ZoomCameraRig::Awake() {
    mainCam = gameObject().GetComponent<heft::VirtualCamera>();
}

void ZoomCameraRig::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &ZoomCameraRig::OnAnimationEndLoading));
}

void ZoomCameraRig::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &ZoomCameraRig::OnAnimationEndLoading));
}

void ZoomCameraRig::Start() {
    targetFov = defaultFov;
}

void ZoomCameraRig::OnAnimationEndLoading() {
    isStartZoom = true;
}

void ZoomCameraRig::Update() {
    if (!isStartZoom || !mainCam) return;
    float& fov = mainCam->lens.fieldOfView;
    // The step shrinks with the gap: going from 60 to 40, the first frame moves 2 degrees and the
    // next 1.8.
    if (fov != targetFov) fov += (targetFov - fov) * kEasePerFrame;
}
