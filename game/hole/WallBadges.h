#pragma once
// Keeps a wall's strength readable at the edge of the screen. A wall carries its strength on
// its faces, but one standing at the edge of the frame showed half a badge. For each wall this
// shows a badge on the canvas, pinned inside the frame, while the wall is partly on screen and
// its own badge is not; it hides it while the wall's badge is in full view, when the wall is
// off screen and once it is broken. Presentation only.
//
// Cost per frame: for each wall (a map has at most a few) one small overlap query (is it still
// standing) and the projection of its box's corners.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace heft {
class GameObject;
class RectTransform;
} // namespace heft

class WallBadges : public heft::Behaviour {
public:
    static constexpr float kEdgeMargin = 70; // canvas units between a pinned badge and the frame's edge

    // A wall standing at `centre` (world), `halfExtents` along world x, y, z, whose own badge
    // is at its centre; `badge` is the canvas object shown for it (hidden until needed).
    void Add(const heft::Vec3& centre, const heft::Vec3& halfExtents, heft::GameObject& badge);

    void LateUpdate() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    struct Wall {
        heft::Vec3 centre, halfExtents;
        heft::GameObject* badge;
    };
    std::vector<Wall> walls_;
};
