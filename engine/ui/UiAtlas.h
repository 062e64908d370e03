#pragma once
// The one texture the whole UI draws from: a white block for plain shapes, the font's glyphs
// and the generated sprites, packed on shelves. One texture means the canvas batches into a
// single draw call. The atlas lives for the process (glyphs and sprites are immutable) and
// grows its contents on demand; `texture().version` moves on after every addition.

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace heft {

class UiAtlas {
public:
    static constexpr int kSize = 1024; // pixels per side

    static UiAtlas& Shared();

    const Texture& texture() const { return *texture_; }
    Texture& texture() { return *texture_; }
    // Centre of the white block, for untextured quads.
    Vec2 WhiteUv() const { return whiteUv_; }

    // Reserves a w x h region; returns its top-left pixel, or false when the atlas is full.
    bool Allocate(int w, int h, int& x, int& y);
    // A sprite drawn by `paint(x, y, w, h)` once per pixel (colour, straight alpha), then kept.
    const Sprite* AddSprite(const std::string& name, int w, int h,
                            const std::function<Color(int x, int y, int w, int h)>& paint);
    // A sprite by name (including the generated ones: "circle", "ring", "dot", "triangle",
    // "star", and the icons of IconSprites.h); null when unknown.
    const Sprite* FindSprite(const std::string& name) const;

private:
    UiAtlas();
    void AddGeneratedSprites();

    std::shared_ptr<Texture> texture_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    Vec2 whiteUv_{0.0f};
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool fullReported_ = false;
};

} // namespace heft
