#pragma once
// Keeps the point the timer ring follows (the manager's targetPosTime) just in front of the
// character's feet, towards the camera, so the ring shows under him on screen: above his head
// it hid the weights arcing down onto him, and nothing flies below his feet. The distance
// grows with the model's scale, as the ring does. It does not turn as he turns.

#include "engine/core/Component.h"

class TimerPlacement : public heft::Behaviour {
public:
    heft::Transform* character = nullptr; // whose feet the ring sits before
    heft::Transform* model = nullptr;     // the model that grows; its scale sets the distance
    float distance = 1.2f;                // world units towards the camera at scale 1

    void LateUpdate() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;
};
