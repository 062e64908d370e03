/*
 * Stores images as bytes and converts to and from float colours at each pixel access. The
 * constructor makes every image at least 1 x 1, so a read can clamp its coordinates to a real
 * pixel, while a write outside the image is dropped.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace heft {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};

std::uint8_t ToByte(float v) {
    // The cast truncates, so adding a half rounds to nearest: 0.5 becomes 127.5, then 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

Texture::Texture(int width, int height, const Color& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(nextTextureId++) {
    pixels_.resize(static_cast<std::size_t>(width_ * height_) * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, fill);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[static_cast<std::size_t>(y * width_ + x) * 4];
    p[0] = ToByte(c.x);
    p[1] = ToByte(c.y);
    p[2] = ToByte(c.z);
    p[3] = ToByte(c.w);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[static_cast<std::size_t>(y * width_ + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const Color& a, const Color& b) {
    auto texture = std::make_shared<Texture>(size, size);
    // Integer division may leave a remainder: size 10 with 3 cells gives 3-pixel squares and a
    // cut-off fourth. More cells than pixels gives 1-pixel squares.
    const int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    texture->filterLinear = false;
    return texture;
}

} // namespace heft
