// Paints the browser build's app icons from the game's own art, as the loading screen shows it:
// the park's sky with its hill of grass and the dumbbell of the logo (the game's "dumbbell" icon,
// painted in code into an atlas of its own) on a soft glow. scripts/web writes them beside the
// page for its manifest:
//   icon-192.png, icon-512.png        rounded squares, the home screen's icon as it is
//   icon-maskable-512.png             full bleed, the dumbbell inside the middle 80 % circle that
//                                     a launcher's mask keeps
//   apple-touch-icon.png (180)        full bleed: the phone rounds it itself
// They go to every browser that opens the game, so they are packed tight: zlib's best deflate
// (stb's own leaves these gradients about half as large again), the rows' filter that packs each
// icon smallest, and no alpha channel on a full-bleed icon.
//
//   build/release/tools/heft_webicons DIR

#include "engine/core/Log.h"
#include "engine/ui/UiAtlas.h"
#include "game/icons/GameIcons.h"
#include "game/screens/ScreenPalette.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace {
// stb's PNG writer over zlib's deflate, kept to this file.
unsigned char* Deflate(unsigned char* data, int size, int* packedSize, int /*quality*/) {
    uLongf bound = compressBound(static_cast<uLong>(size));
    auto* packed = static_cast<unsigned char*>(std::malloc(bound)); // freed by stb
    if (packed && compress2(packed, &bound, data, static_cast<uLong>(size), Z_BEST_COMPRESSION) == Z_OK) {
        *packedSize = static_cast<int>(bound);
        return packed;
    }
    std::free(packed);
    return nullptr;
}
} // namespace

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ZLIB_COMPRESS Deflate
#include <stb_image_write.h>

using namespace heft;

namespace {

constexpr float kCorner = 0.2f;          // of the size: the rounded square's corners
constexpr float kHillTop = 0.78f;        // of the size from the top: where the near hill rises
constexpr float kGlowRadius = 0.36f;     // of the size
constexpr float kDumbbellWidth = 0.72f;  // of the size, on a rounded icon
constexpr float kMaskableShrink = 0.78f; // a maskable icon's dumbbell, to stay in the safe circle

struct Icon {
    const char* file;
    int size;
    bool rounded;
    float dumbbellWidth;
};

const Icon kIcons[] = {{"icon-192.png", 192, true, kDumbbellWidth},
                       {"icon-512.png", 512, true, kDumbbellWidth},
                       {"icon-maskable-512.png", 512, false, kDumbbellWidth* kMaskableShrink},
                       {"apple-touch-icon.png", 180, false, kDumbbellWidth* kMaskableShrink}};

Color Over(const Color& front, const Color& back) {
    const float a = front.w + back.w * (1 - front.w);
    if (a <= 0) return Color(0.0f);
    return Color((Vec3(front) * front.w + Vec3(back) * back.w * (1 - front.w)) / a, a);
}

// The atlas's pixel at (u, v) in [0, 1] across `sprite`, sampled between its four nearest.
Color Sample(const Texture& atlas, const Sprite& sprite, float u, float v) {
    const float x = (sprite.uv.x + (sprite.uv.z - sprite.uv.x) * u) * atlas.width() - 0.5f;
    const float y = (sprite.uv.y + (sprite.uv.w - sprite.uv.y) * v) * atlas.height() - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const auto at = [&](int i, int j) {
        const Color c =
            atlas.GetPixel(std::clamp(i, 0, atlas.width() - 1), std::clamp(j, 0, atlas.height() - 1));
        return Color(Vec3(c) * c.w, c.w); // premultiplied, so edges blend without dark fringes
    };
    const Color top = Math::LerpColor(at(x0, y0), at(x0 + 1, y0), fx);
    const Color bottom = Math::LerpColor(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    const Color c = Math::LerpColor(top, bottom, fy);
    return c.w > 0 ? Color(Vec3(c) / c.w, c.w) : Color(0.0f);
}

// The sky, its hill and the glow at a point of the icon (0 to 1 across, 0 at the top).
Color Scene(float x, float y, float pixel) {
    Color c = Math::LerpColor(ScreenPalette::kSkyTop, ScreenPalette::kSkyBottom, y);
    const float glow = std::hypot(x - 0.5f, y - 0.44f) / kGlowRadius;
    c = Over(Color(1, 1, 1, 0.55f * std::clamp(1 - glow * glow, 0.0f, 1.0f)), c);
    const float hill = std::hypot((x - 0.2f) / 1.3f, y - kHillTop - 0.55f) - 0.55f; // a wide round top
    c = Over(Color(Vec3(ScreenPalette::kGrassTop), std::clamp(0.5f - hill / pixel, 0.0f, 1.0f)), c);
    return c;
}

// 1 inside the rounded square, 0 outside, smooth over a pixel.
float Inside(float x, float y, float pixel) {
    const float r = kCorner;
    const float qx = std::max(std::abs(x - 0.5f) - 0.5f + r, 0.0f);
    const float qy = std::max(std::abs(y - 0.5f) - 0.5f + r, 0.0f);
    return std::clamp(0.5f - (std::hypot(qx, qy) - r) / pixel, 0.0f, 1.0f);
}

std::vector<std::uint8_t> Paint(const Icon& icon, const Texture& atlas, const Sprite& dumbbell) {
    const int n = icon.size;
    const float pixel = 1.0f / static_cast<float>(n);
    const float width = icon.dumbbellWidth;
    const float height = width * dumbbell.size.y / dumbbell.size.x;
    const float left = 0.5f - width / 2, top = 0.44f - height / 2;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) * pixel,
                        y = (static_cast<float>(j) + 0.5f) * pixel;
            Color c = Scene(x, y, pixel);
            const float u = (x - left) / width, v = (y - top) / height;
            if (u >= 0 && u <= 1 && v >= 0 && v <= 1) c = Over(Sample(atlas, dumbbell, u, v), c);
            if (icon.rounded) c.w *= Inside(x, y, pixel);
            std::uint8_t* out = &rgba[static_cast<std::size_t>((j * n + i) * 4)];
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
        }
    }
    return rgba;
}

// The PNG of `rgba` (size x size) with `channels` of its four (3 drops the alpha), with the rows'
// filter that packs it smallest: each one for every row, or stb's choice row by row.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int size, int channels) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); ++i)
        if (static_cast<int>(i % 4) < channels) pixels.push_back(rgba[i]);
    std::vector<std::uint8_t> best;
    for (int filter = -1; filter <= 4; ++filter) {
        stbi_write_force_png_filter = filter;
        int length = 0;
        unsigned char* png =
            stbi_write_png_to_mem(pixels.data(), size * channels, size, size, channels, &length);
        if (png && (best.empty() || static_cast<std::size_t>(length) < best.size()))
            best.assign(png, png + length);
        STBIW_FREE(png);
    }
    return best;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!bytes.empty() && out) return true;
    Log::Error("{}: cannot write the icon: {}", path, bytes.empty() ? "not encoded" : std::strerror(errno));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        Log::Error("usage: heft_webicons DIR (the folder the icons are written to)");
        return 2;
    }
    UiAtlas atlas;
    GameIcons::AddTo(atlas);
    const Sprite* dumbbell = atlas.FindSprite("dumbbell");
    if (!dumbbell) {
        Log::Error("the UI atlas has no dumbbell to paint the icons from");
        return 1;
    }
    for (const Icon& icon : kIcons) {
        const std::string path = std::string(argv[1]) + "/" + icon.file;
        const int channels = icon.rounded ? 4 : 3;
        if (!WriteFile(path, EncodePng(Paint(icon, atlas.texture(), *dumbbell), icon.size, channels)))
            return 1;
    }
    return 0;
}
