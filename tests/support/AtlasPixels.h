#pragma once
// What an engine's UI atlas holds for one sprite, for tests of the pictures painted into it.

#include "engine/core/Math.h"

#include <vector>

namespace heft {
class UiAtlas;
struct Sprite;
} // namespace heft

namespace heft::test {

// The sprite's pixels as the atlas holds them, rows top first, straight alpha.
std::vector<Color> SpritePixels(const UiAtlas& atlas, const Sprite& sprite);
// How many of `pixels` have an alpha above `alpha`.
int PixelsOver(const std::vector<Color>& pixels, float alpha);

} // namespace heft::test
