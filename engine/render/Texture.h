#pragma once
// An RGBA8 image on the CPU that materials and the UI atlas sample. The GL back end uploads
// it on first use and again whenever `version` moves on (bump it after editing pixels).

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace heft {

class Texture {
public:
    Texture(int width, int height, const Color& fill = Color(1.0f));

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major, top row first, 4 bytes per pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    // Unique for the process; the GL back end keys its uploads by it.
    std::uint64_t id() const { return id_; }

    // Sampling: nearest for pixel art and patterns, linear otherwise. Wrapping always repeats.
    bool filterLinear = true;
    // Bumped by callers after changing pixels.
    unsigned version = 0;

    // A two-colour checkerboard of `cells` x `cells` squares.
    static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a, const Color& b);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace heft
