#pragma once
// How a canvas maps its reference resolution onto the screen: the scale factor blends, in
// log space, between matching the width (match 0) and matching the height (match 1). Both
// fields may change at run time (tall phones stretch the reference height).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f}; // canvas units
    float matchWidthOrHeight = 0.0f;            // 0 = width, 1 = height

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFactor(const Vec2& screen) const;
};

} // namespace heft
