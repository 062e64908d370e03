#pragma once
// Extension of a VirtualCamera on the same object: sets the field of view so that `width`
// world units at the target's distance fill the view's height, kept within the limits and
// eased with `damping`. While enabled it overrides the lens field of view. A width of 0 gives
// the narrowest limit, a very large one the widest.

#include "engine/core/Component.h"

namespace heft {

class FollowZoomExtension : public Behaviour {
public:
    float width = 2.0f;          // world units to keep in frame
    float damping = 1.0f;        // seconds to close most of the gap; 0 = at once
    float minFieldOfView = 3.0f; // degrees
    float maxFieldOfView = 60.0f;

    // The field of view wanted now for a target `distance` world units away (no damping).
    float DesiredFieldOfView(float distance) const;
    // Eases from the previous value (dt in seconds of game time); the first call jumps.
    float Apply(float distance, float dt);

    void OnEnable() override { primed_ = false; }

private:
    float fieldOfView_ = 0;
    bool primed_ = false;
};

} // namespace heft
