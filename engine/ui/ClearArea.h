#pragma once
// The part of a rectangle that a set of rectangles leaves clear (a screen's controls over its
// safe frame), found greedily: the rectangles that would cut the most go first, and each one
// that still overlaps what is left cuts it back from the side that keeps the most of it. For
// rectangles along the edges (a band of controls at the top, a column at one side), as a
// screen's controls are, that is the largest clear rectangle; one in the middle cuts away a
// side of it all the same.
//
// Cost: each rectangle's best cut once, a sort by it and one pass; no allocation.

#include "engine/ui/RectTransform.h"

#include <vector>

namespace heft {

// A rectangle in the way, and how much of the frame its best cut keeps (ClearArea's to fill).
struct Obstacle {
    Rect rect;
    float keeps = 0;
};

// `obstacles` is reordered (the largest cut first).
Rect ClearArea(const Rect& outer, std::vector<Obstacle>& obstacles);

} // namespace heft
