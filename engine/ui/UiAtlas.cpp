/*
 * Packs the UI's pictures into one square texture in rows (shelves) filled left to right and
 * stacked from the top down. The constructor places the white block, then the generic shapes.
 * Sprites take the same path: Allocate hands out a region and moves the shelf cursor, then the
 * caller writes the pixels. The generic shapes are white, with their outline held in alpha, so a
 * vertex colour can tint them.
 */
#include "engine/ui/UiAtlas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace heft {

namespace {
constexpr int kPadding = 2; // pixels between regions so filtering never bleeds

// Distances are in pixels: -0.5 gives 1, the edge itself 0.5, and +0.5 gives 0.
float Coverage(float signedDistance) { // 1 inside, 0 outside, smooth over one pixel
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}
} // namespace

UiAtlas& UiAtlas::Of(Engine& engine) {
    return engine.Local<UiAtlas>();
}

UiAtlas::UiAtlas() : texture_(std::make_shared<Texture>(kSize, kSize, Color(1, 1, 1, 0))) {
    int x = 0, y = 0;
    // Nothing may be allocated before this, because WhiteUv is a fixed point at 2/1024 on both
    // axes.
    Allocate(kWhiteBlock, kWhiteBlock, x, y); // the first region: at (0, 0)
    for (int j = 0; j < kWhiteBlock; ++j)
        for (int i = 0; i < kWhiteBlock; ++i)
            texture_->SetPixel(x + i, y + j, Color(1.0f));
    AddGeneratedSprites();
}

// On failure x and y keep their values. After the 4-pixel white block the cursor stands at 6, so
// the 128-pixel circle lands at (6, 0) and moves it to 136.
bool UiAtlas::Allocate(int w, int h, int& x, int& y) {
    if (shelfX_ + w + kPadding > kSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (w > kSize || shelfY_ + h > kSize) {
        if (!fullReported_)
            Log::Error("the UI atlas ({}x{}) is full; further glyphs and sprites are blank", kSize, kSize);
        fullReported_ = true;
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    // Moves on before the caller has painted, so the pixels must be written before the texture is
    // next drawn.
    ++texture_->version;
    return true;
}

const Sprite* UiAtlas::AddSprite(const std::string& name, int w, int h,
                                 const std::function<Color(int, int, int, int)>& paint) {
    int x = 0, y = 0;
    if (!Allocate(w, h, x, y)) return nullptr;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            texture_->SetPixel(x + i, y + j, paint(i, j, w, h));
    const float s = static_cast<float>(kSize);
    Sprite sprite{name,
                  {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + w) / s,
                   static_cast<float>(y + h) / s},
                  {static_cast<float>(w), static_cast<float>(h)}};
    // Map nodes stay put, so the pointer survives later additions. Reusing a name overwrites the
    // same Sprite with its new region.
    return &(sprites_[name] = sprite);
}

const Sprite* UiAtlas::FindSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void UiAtlas::AddGeneratedSprites() {
    const auto centre = [](int x, int y, int w, int h) {
        return Vec2(static_cast<float>(x) + 0.5f - w * 0.5f, static_cast<float>(y) + 0.5f - h * 0.5f);
    };
    AddSprite("circle", 128, 128, [&](int x, int y, int w, int h) {
        return Color(1, 1, 1, Coverage(glm::length(centre(x, y, w, h)) - w * 0.5f + 1));
    });
    AddSprite("ring", 128, 128, [&](int x, int y, int w, int h) {
        // A band around radius 53.76, reaching 8.96 to each side, for a width of 128.
        const float d = std::abs(glm::length(centre(x, y, w, h)) - w * 0.42f) - w * 0.07f;
        return Color(1, 1, 1, Coverage(d));
    });
    AddSprite("dot", 64, 64, [&](int x, int y, int w, int h) { // soft particle
        const float r = glm::length(centre(x, y, w, h)) / (w * 0.5f);
        const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        return Color(1, 1, 1, a * a * (3 - 2 * a));
    });
    AddSprite("triangle", 96, 96, [&](int x, int y, int w, int h) { // pointing down, for arrows
        const Vec2 p = centre(x, y, w, h) / (w * 0.5f);
        const float edge = std::abs(p.x) * 1.0f - (1.0f - (p.y + 1.0f) * 0.5f);
        return Color(1, 1, 1, Coverage(edge * w * 0.5f) * Coverage((std::abs(p.y) - 0.9f) * w * 0.5f));
    });
    AddSprite("star", 128, 128, [&](int x, int y, int w, int h) {
        const Vec2 p = centre(x, y, w, h) / (w * 0.5f);
        const float angle = std::atan2(p.x, -p.y);
        // The radius runs from 0.95 at a tip (cosine 1) to about 0.46 in a notch (cosine -1).
        const float spikes = 0.62f + 0.38f * std::cos(5.0f * angle);
        const float radius = 0.95f * (0.45f + 0.55f * spikes * spikes);
        return Color(1, 1, 1, Coverage((glm::length(p) - radius) * w * 0.5f));
    });
}

} // namespace heft
