#pragma once
// An RGB picture for tests that check what the renderer drew: read from a PNG (a screenshot)
// or made from pixels. Pixel coordinates have the origin bottom-left, like GL and
// Camera::WorldToScreenPoint.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace heft::test {

struct Pixel {
    int r, g, b;
    int Luma() const { return (r * 3 + g * 6 + b) / 10; }
    // Colour without brightness (the light changes how bright a surface is more than its hue):
    // each channel's share of the sum within `tolerance` of `rgb`'s, and the sum at least `minSum`.
    bool Like(std::uint32_t rgb, float tolerance, int minSum) const;
};

class Picture {
public:
    // `rgb`: three bytes a pixel, rows top first.
    Picture(int width, int height, std::vector<std::uint8_t> rgb);
    // A PNG file; loaded() is false when it cannot be read.
    explicit Picture(const std::string& pngPath);

    bool loaded() const { return !rgb_.empty(); }
    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<std::uint8_t>& rgb() const { return rgb_; }
    Pixel At(int x, int y) const;
    // Pixels in the box [x0, x1) x [y0, y1), clipped to the picture, for which `match` holds.
    template <typename F>
    int Count(int x0, int y0, int x1, int y1, F match) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x)
                n += match(At(x, y)) ? 1 : 0;
        return n;
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> rgb_;
};

} // namespace heft::test
