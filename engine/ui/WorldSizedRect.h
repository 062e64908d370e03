#pragma once
// Gives a canvas element the size it would have if it stood in the world at `anchor`: each
// frame after the updates it sets its own local scale so that its width covers `worldWidth`
// world units there, as seen by the main camera. A marker drawn on the canvas over a moving
// character then shrinks and grows with the character on screen as the camera moves away or
// comes closer. Scales of the parents within the canvas apply on top, as they would to an
// object in the world. Without a main camera or an anchor the scale is left as it is.

#include "engine/core/Component.h"

namespace heft {

class Transform;

class WorldSizedRect : public Behaviour {
public:
    Transform* anchor = nullptr;
    float worldWidth = 1; // world units the element's width stands for

    void LateUpdate() override;

protected:
    void OnCloned(const CloneMap& map) override;
};

} // namespace heft
