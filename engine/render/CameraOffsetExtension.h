#pragma once
// Extension of a VirtualCamera on the same object: moves the final camera by `offset` along
// the camera's own axes (x right, y up, z forward; negative z pulls back).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

class CameraOffsetExtension : public Behaviour {
public:
    Vec3 offset{0.0f};
};

} // namespace heft
