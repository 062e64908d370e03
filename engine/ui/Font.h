#pragma once
// The UI font: DejaVu Sans Bold read with stb_truetype. Glyphs are baked on first use as
// signed distance fields into the UI atlas, so one bake serves every size, an outline and a
// shadow. Metrics are in pixels of the bake size; a label scales them by fontSize / kBakeSize.
// Each engine has its own (Font::Of), baking into that engine's atlas.

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace heft {

class Engine;
class UiAtlas;

struct Glyph {
    Vec4 uv{0.0f};        // u0, v0 (top), u1, v1 (bottom) in the UI atlas
    Vec2 size{0.0f};      // quad size, bake pixels, padding included
    Vec2 offset{0.0f};    // from the pen on the baseline to the quad's top-left, y up
    float advance = 0;    // bake pixels
    bool visible = false; // has a quad (false for spaces)
};

class Font {
public:
    static constexpr float kBakeSize = 48.0f; // pixels from descender to ascender
    static constexpr int kSdfPadding = 6;     // pixels of distance field around a glyph

    // The UI font of `engine` (loaded on first use), whose glyphs are in its atlas. When the
    // file is missing it logs once and every glyph is empty.
    static Font& Of(Engine& engine);
    // Where the default font is read from.
    static const char* DefaultPath();

    bool loaded() const { return info_ != nullptr; }
    // A glyph; unknown characters show as '?'.
    const Glyph& Get(char32_t codepoint);
    float Kerning(char32_t left, char32_t right) const; // bake pixels
    float ascent() const { return ascent_; }            // bake pixels above the baseline
    float descent() const { return descent_; }          // bake pixels below (negative)
    float lineGap() const { return lineGap_; }

    Font(const std::string& path, UiAtlas& atlas);

private:
    const Glyph& Bake(char32_t codepoint);

    struct Info;
    UiAtlas& atlas_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    std::map<char32_t, Glyph> glyphs_;
    float scale_ = 1;
    float ascent_ = kBakeSize * 0.8f;
    float descent_ = -kBakeSize * 0.2f;
    float lineGap_ = 0;
    Glyph empty_;

public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
};

} // namespace heft
