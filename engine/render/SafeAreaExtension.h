#pragma once
// Extension of a VirtualCamera on the same object: keeps a box of the world (a character and
// what shows with him) inside a part of the view, the safe area, that no control of the screen
// covers. It runs last of the extensions, after FollowBoundsExtension, and wins where the two
// disagree: at the edge of the bounds the camera slides on, past them, as far as the box needs,
// and the view then shows what lies beyond the bounds. A box that no longer fits the area is
// centred in it instead.
//
// The camera slides parallel to the ground, along its own right and the horizontal part of its
// forward; its rotation and lens are left alone. The solution is exact for a camera without
// roll (right stays horizontal); with roll it is refined twice, which comes close. A box with a
// corner behind the camera, or a frame that looks above the horizon, is left alone.
//
// The box is set again by the game every frame before the rig runs (Keep); until the first
// Keep, and after Release, the extension does nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

class SafeAreaExtension : public Behaviour {
public:
    Vec2 areaMin{0.0f}; // viewport fractions, origin bottom-left
    Vec2 areaMax{1.0f};

    // The world box to keep inside the area, as an axis-aligned box.
    void Keep(const Vec3& boxMin, const Vec3& boxMax);
    void Release() { keeping_ = false; }
    bool keeping() const { return keeping_; }

    // `position` slid so that the box, seen from there turned by `rotation` through a lens of
    // `fieldOfView` (vertical, degrees) and `aspect` (width / height), lies inside the area.
    Vec3 Frame(const Vec3& position, const Quat& rotation, float fieldOfView, float aspect) const;

private:
    Vec3 boxMin_{0.0f}, boxMax_{0.0f};
    bool keeping_ = false;
};

} // namespace heft
