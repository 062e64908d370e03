#pragma once
// The part of the screen that the controls of some screens leave clear: the largest rectangle
// inside the safe frame (ScreenCanvas's margins) that no graphic shown under the screens' roots
// covers, in viewport fractions (origin bottom-left). The hole game keeps the strongman there.
// Before the UI's first layout it is the safe frame alone.
//
// It is worked out again only after a new pass of the UI (asking for it never makes one), so
// between passes it costs a comparison; a pass costs one walk over the UI's shown graphics (a
// few hundred) and the clear-area cut over the screens' own, in a list that keeps its capacity.

#include "engine/ui/ClearArea.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

namespace heft {
class Engine;
class Transform;
} // namespace heft

class ClearOfControls {
public:
    heft::Rect Of(const heft::Engine& engine, std::initializer_list<const heft::Transform*> screens);

private:
    std::vector<heft::Obstacle> obstacles_;
    heft::Rect clear_{{0, 0}, {1, 1}};
    std::uint64_t pass_ = std::numeric_limits<std::uint64_t>::max(); // the UI pass it is of
};
