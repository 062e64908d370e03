#pragma once
// The part of the screen that the controls of some screens leave clear: the largest rectangle
// inside the safe frame (ScreenCanvas's margins) that no graphic shown under the screens' roots
// covers, in viewport fractions (origin bottom-left). The hole game keeps the strongman there.
// Before the UI's first layout it is the safe frame alone.
//
// Cost: one pass over the UI's shown graphics (a few hundred) and the clear-area cut over the
// screens' own; `scratch` keeps its capacity, so a call each frame allocates nothing.

#include "engine/ui/ClearArea.h"

#include <initializer_list>
#include <vector>

namespace heft {
class Engine;
class Transform;
} // namespace heft

heft::Rect ClearOfControls(const heft::Engine& engine, std::initializer_list<const heft::Transform*> screens,
                           std::vector<heft::Obstacle>& scratch);
