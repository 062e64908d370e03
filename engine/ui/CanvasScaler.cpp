/*
 * Averages the two screen-to-reference ratios by their logarithms: ratios of 2 and 0.5 at match
 * 0.5 give 1, not 1.25.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace heft {

float CanvasScaler::ScaleFactor(const Vec2& screen) const {
    const float w = std::log2(std::max(1.0f, screen.x) / std::max(1.0f, referenceResolution.x));
    const float h = std::log2(std::max(1.0f, screen.y) / std::max(1.0f, referenceResolution.y));
    return std::exp2(w + (h - w) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

} // namespace heft
