/*
 * Copies a sprite's rectangle out of the atlas texture pixel by pixel, and counts the pixels of
 * such a copy by opacity.
 */
#include "tests/support/AtlasPixels.h"

#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>

namespace heft::test {

std::vector<Color> SpritePixels(const UiAtlas& atlas, const Sprite& sprite) {
    const Texture& texture = atlas.texture();
    // Rounded, not truncated: a product that float error leaves at 41.9999 must give column 42,
    // not 41.
    const int x0 = static_cast<int>(std::lround(sprite.uv.x * UiAtlas::kSize));
    const int y0 = static_cast<int>(std::lround(sprite.uv.y * UiAtlas::kSize));
    const int w = static_cast<int>(sprite.size.x), h = static_cast<int>(sprite.size.y);
    std::vector<Color> pixels;
    pixels.reserve(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(texture.GetPixel(x0 + x, y0 + y));
    return pixels;
}

int PixelsOver(const std::vector<Color>& pixels, float alpha) {
    // The comparison is strict: pixels exactly at the threshold are not counted.
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [alpha](const Color& c) { return c.w > alpha; }));
}

} // namespace heft::test
