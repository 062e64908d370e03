/*
 * Computes the field of view that frames a given width at the target's distance, then eases a
 * stored value towards it.
 */
#include "engine/render/FollowZoomExtension.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace heft {

float FollowZoomExtension::DesiredFieldOfView(float distance) const {
    const float lo = std::min(minFieldOfView, maxFieldOfView);
    const float hi = std::max(minFieldOfView, maxFieldOfView);
    // Width 2 at distance 10 gives 2 * atan(0.1), about 11.4 degrees.
    const float fov =
        2.0f * std::atan(std::max(0.0f, width) * 0.5f / std::max(distance, 1e-4f)) * Math::kRad2Deg;
    return std::clamp(fov, lo, hi);
}

float FollowZoomExtension::Apply(float distance, float dt) {
    const float desired = DesiredFieldOfView(distance);
    if (!primed_ || damping <= 0) {
        fieldOfView_ = desired;
        primed_ = true;
    } else {
        // The exponential makes the easing independent of frame rate: a dt equal to damping closes
        // about 63% of the gap.
        fieldOfView_ += (desired - fieldOfView_) * (1.0f - std::exp(-dt / damping));
    }
    return fieldOfView_;
}

} // namespace heft
