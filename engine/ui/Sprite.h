#pragma once
// A named region of the UI atlas: what an Image draws.

#include "engine/core/Math.h"

#include <string>

namespace heft {

struct Sprite {
    std::string name;
    Vec4 uv{0, 0, 0, 0}; // u0, v0 (top-left), u1, v1 (bottom-right) in the atlas
    Vec2 size{0.0f};     // pixels, the image's native size
};

} // namespace heft
