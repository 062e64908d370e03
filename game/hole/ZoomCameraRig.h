#pragma once
// Eases the lens field of view of the virtual camera on its object towards `targetFov`, a
// tenth of the remaining gap per frame, once the loading screen has finished.

#include "engine/core/Component.h"

namespace heft {
class VirtualCamera;
}

class ZoomCameraRig : public heft::Behaviour {
public:
    static constexpr float kEasePerFrame = 0.1f; // share of the gap closed each frame

    heft::VirtualCamera* mainCam = nullptr; // the virtual camera on this object, taken when created
    float defaultFov = 60;                  // degrees
    float targetFov = 60;
    bool isStartZoom = false;

    void OnAnimationEndLoading();
    void ZoomCamera(float target) { targetFov = target; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
