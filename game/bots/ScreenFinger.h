#pragma once
// A bot's finger on the screens: Press puts it down on the centre of the shown control of that
// name (through the real input, as a player's touch), and the next frame's Lift takes it up,
// which is when a button clicks.

#include "engine/core/Math.h"

#include <string_view>

namespace heft {
class Engine;
}

class ScreenFinger {
public:
    // False when there is no such control showing (or no input): nothing is pressed.
    bool Press(heft::Engine& engine, std::string_view control);
    // Lifts a finger that is down; true when it was.
    bool Lift(heft::Engine& engine);
    bool IsDown() const { return down_; }

private:
    bool down_ = false;
    heft::Vec2 at_{0.0f};
};
