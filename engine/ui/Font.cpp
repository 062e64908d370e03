/*
 * Loads a TrueType font and bakes its glyphs on demand as distance fields into the UI atlas. Get
 * looks in the glyph cache first, falls back to '?' for characters the font lacks, and otherwise
 * has Bake draw and store the glyph. Everything depends on info_, which is set only after a
 * successful load.
 */
#include "engine/ui/Font.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiAtlas.h"

#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace heft {

struct Font::Info {
    stbtt_fontinfo font;
};

namespace {
constexpr unsigned char kOnEdge = 128;                       // distance value on the outline
// Values fall by 128 / 6, about 21.3, per pixel away from the outline, so they go from 128 on the
// edge to 0 at the rim of the padding.
constexpr float kDistanceScale = 128.0f / Font::kSdfPadding; // values per pixel of distance

// An engine's font, made on first use (Engine::Local makes it empty).
struct EngineFont {
    std::unique_ptr<Font> font;
};
} // namespace

const char* Font::DefaultPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

Font& Font::Of(Engine& engine) {
    EngineFont& own = engine.Local<EngineFont>();
    if (!own.font) own.font = std::make_unique<Font>(DefaultPath(), UiAtlas::Of(engine));
    return *own.font;
}

Font::Font(const std::string& path, UiAtlas& atlas) : atlas_(atlas) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto info = std::make_unique<Info>();
    // stb_truetype keeps a pointer into data_ instead of copying it, so the buffer must stay
    // unchanged for as long as info_ is used.
    if (data_.empty() ||
        !stbtt_InitFont(&info->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        Log::Error("cannot read the UI font {} (package fonts-dejavu-core); text will not show", path);
        return;
    }
    // After a failed load info_ stays null: Get then returns the empty glyph, Kerning returns 0
    // and the metrics keep their defaults.
    info_ = std::move(info);
    scale_ = stbtt_ScaleForPixelHeight(&info_->font, kBakeSize);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info_->font, &a, &d, &g);
    ascent_ = static_cast<float>(a) * scale_;
    descent_ = static_cast<float>(d) * scale_;
    lineGap_ = static_cast<float>(g) * scale_;
}

Font::~Font() = default;

const Glyph& Font::Get(char32_t codepoint) {
    if (!info_) return empty_;
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    // The test for '?' ends the recursion when the font has no question mark either.
    if (codepoint != U' ' && stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)) == 0)
        return codepoint == U'?' ? empty_ : Get(U'?');
    return Bake(codepoint);
}

const Glyph& Font::Bake(char32_t codepoint) {
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(codepoint), &advance, &bearing);
    // Set before any bitmap is made, so a space, which has no quad, still moves the pen.
    g.advance = static_cast<float>(advance) * scale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&info_->font, scale_, static_cast<int>(codepoint), kSdfPadding,
                                               kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    int x = 0, y = 0;
    // When the atlas has no room the glyph keeps its advance but stays invisible, and it is cached
    // that way.
    if (sdf && w > 0 && h > 0 && atlas_.Allocate(w, h, x, y)) {
        auto& pixels = atlas_.texture().MutablePixels();
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                std::uint8_t* p = &pixels[static_cast<std::size_t>((y + j) * UiAtlas::kSize + x + i) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = sdf[j * w + i];
            }
        const float s = static_cast<float>(UiAtlas::kSize);
        g.uv = Vec4(static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + w) / s,
                    static_cast<float>(y + h) / s);
        g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
        // stb measures yoff downwards from the baseline while the UI has y up, hence the sign: a
        // yoff of -35 puts the quad's top 35 pixels above the baseline.
        g.offset = Vec2(static_cast<float>(xoff), static_cast<float>(-yoff));
        g.visible = true;
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    // References into a std::map survive later insertions, so a caller may hold one glyph while
    // others are baked.
    return glyphs_[codepoint] = g;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!info_) return 0;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) *
           scale_;
}

} // namespace heft
