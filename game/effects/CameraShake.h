#pragma once
// Shakes the follow camera: Shake(t) turns the rig's noise on (amplitude gain 1) for t seconds
// of game time. It sits on the virtual camera's object.

#include "engine/core/Component.h"

namespace heft {
class VirtualCamera;
}

class CameraShake : public heft::Behaviour {
public:
    void Shake(float timeShake);

    void Awake() override;

private:
    heft::VirtualCamera* mainCam = nullptr;
};
