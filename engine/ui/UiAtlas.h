#pragma once
// The one texture an engine's UI draws from: a white block for plain shapes, the font's glyphs
// and the sprites painted into it, packed on shelves. One texture means the canvas batches into
// a single draw call. Each engine has its own (UiAtlas::Of), made on first use with the white
// block and the generic shapes ("circle", "ring", "dot", "triangle", "star") and freed with the
// engine; the game paints its own pictures into it. It grows its contents on demand (what it
// holds is never changed or removed); `texture().version` moves on after every addition.

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace heft {

class Engine;

class UiAtlas {
public:
    static constexpr int kSize = 1024; // pixels per side

    // The atlas of `engine`'s UI.
    static UiAtlas& Of(Engine& engine);
    // A fresh atlas: the white block and the generic shapes.
    UiAtlas();

    const Texture& texture() const { return *texture_; }
    Texture& texture() { return *texture_; }
    // Centre of the white block, for untextured quads: the block is every atlas's first region.
    static Vec2 WhiteUv() { return Vec2(kWhiteBlock / 2.0f / static_cast<float>(kSize)); }

    // Reserves a w x h region; returns its top-left pixel, or false when the atlas is full.
    bool Allocate(int w, int h, int& x, int& y);
    // A sprite drawn by `paint(x, y, w, h)` once per pixel (colour, straight alpha), then kept.
    const Sprite* AddSprite(const std::string& name, int w, int h,
                            const std::function<Color(int x, int y, int w, int h)>& paint);
    // A sprite by name (including the generic shapes); null when unknown.
    const Sprite* FindSprite(const std::string& name) const;

private:
    static constexpr int kWhiteBlock = 4; // pixels per side, at the atlas's top-left corner

    void AddGeneratedSprites();

    std::shared_ptr<Texture> texture_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool fullReported_ = false;
};

} // namespace heft
