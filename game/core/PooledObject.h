#pragma once
// Marks an object the pool made; when the object is destroyed (with its scene or its parent)
// it takes itself off the pool's list, so the pool never hands out or touches a freed object.

#include "engine/core/Component.h"

class PooledObject : public heft::Behaviour {
public:
    void OnDestroy() override;
};
