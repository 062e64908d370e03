/*
 * Turns PNGs or raw bytes into packed RGB kept top row first, and reads pixels of it from the
 * bottom-left.
 */
#include "tests/support/Picture.h"

#include "engine/core/Math.h"

#include <cmath>
#include <stb_image.h>

namespace heft::test {

bool Pixel::Like(std::uint32_t rgb, float tolerance, int minSum) const {
    const int sum = r + g + b;
    const Color c = Math::Hex(rgb);
    const float csum = c.x + c.y + c.z;
    // A black `rgb` has no channel shares, so nothing is like it.
    if (sum < minSum || csum <= 0) return false;
    // Pixel (100, 50, 50) has shares 0.5, 0.25, 0.25, the same as (200, 100, 100).
    return std::abs(static_cast<float>(r) / sum - c.x / csum) < tolerance &&
           std::abs(static_cast<float>(g) / sum - c.y / csum) < tolerance &&
           std::abs(static_cast<float>(b) / sum - c.z / csum) < tolerance;
}

Picture::Picture(int width, int height, std::vector<std::uint8_t> rgb)
    : w_(width), h_(height), rgb_(std::move(rgb)) {}

Picture::Picture(const std::string& pngPath) {
    int channels = 0;
    unsigned char* data = stbi_load(pngPath.c_str(), &w_, &h_, &channels, 3);
    if (!data) {
        w_ = h_ = 0;
        return;
    }
    rgb_.assign(data, data + static_cast<std::size_t>(w_) * h_ * 3);
    stbi_image_free(data);
}

Pixel Picture::At(int x, int y) const {
    // Flips y: in a picture 4 high, y = 0 reads stored row 3. Both coordinates must be inside the
    // picture; Count clips before it calls.
    const std::uint8_t* p = rgb_.data() + (static_cast<std::size_t>(h_ - 1 - y) * w_ + x) * 3;
    return {p[0], p[1], p[2]};
}

} // namespace heft::test
