#pragma once
// Extension of a VirtualCamera on the same object: keeps the view over a rectangle of the
// ground plane y = `groundY` (a map's playable area). After the other extensions have set the
// camera's position and lens, the camera slides parallel to the ground until what it sees of
// the plane lies inside [min, max] on x and z; along an axis where the view is wider than the
// rectangle it is centred on it instead, the nearest the lens allows. The follow target keeps
// moving freely; only the final camera is held back.
//
// The view's extent is where the rays through the four corners of the frame meet the plane
// (the widest of its near and far edges); a frame that looks above the horizon is left alone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

struct LensSettings;

class FollowBoundsExtension : public Behaviour {
public:
    Vec2 min{-10.0f}; // world x and z of the rectangle's corners
    Vec2 max{10.0f};
    float groundY = 0.0f;

    // `position` moved so that the view from it, turned by `rotation` through a lens of
    // `fieldOfView` (vertical, degrees) and `aspect` (width / height), stays over the rectangle.
    Vec3 Confine(const Vec3& position, const Quat& rotation, float fieldOfView, float aspect) const;
};

} // namespace heft
