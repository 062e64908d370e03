/*
 * Lays out text as one quad per visible character and draws those quads into the UI mesh. Layout
 * parses the text, has BreakLines split it into lines, and places every character in chars_, which
 * Populate then draws with the tint, outline and shadow. A snapshot of the layout's inputs decides
 * whether that work is repeated. The getters go through EnsureLayout, which is why const methods
 * change the cached state.
 */
#include "engine/ui/Label.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace heft {

namespace {
// Writes one to four bytes by the size of the code point, six bits in each continuation byte:
// U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}
} // namespace

// Compares what Layout depends on. Outline, shadow and tint are left out because Populate reads
// them at each draw. A new field that affects the layout must be added both here and in
// TakeSnapshot, or changing it will not refresh the text.
bool Label::Matches(const Snapshot& o, const Rect& rect) const {
    return text == o.text && fontSize == o.fontSize && lineSpacing == o.lineSpacing &&
           characterSpacing == o.characterSpacing && alignment == o.alignment && wordWrap == o.wordWrap &&
           richText == o.richText && margin == o.margin && color == o.color && rect.min == o.rect.min &&
           rect.max == o.rect.max;
}

void Label::TakeSnapshot() const {
    last_.text = text; // reuses the snapshot's storage
    last_.fontSize = fontSize;
    last_.lineSpacing = lineSpacing;
    last_.characterSpacing = characterSpacing;
    last_.alignment = alignment;
    last_.wordWrap = wordWrap;
    last_.richText = richText;
    last_.margin = margin;
    last_.color = color;
    last_.rect = rect_;
}

std::string Label::PlainText() const {
    std::vector<StyledChar> chars;
    // Parses into a local list, so the plain text can be read without a layout and leaves styled_
    // alone.
    ParseRichText(text, richText, chars);
    std::string out;
    for (const StyledChar& c : chars)
        AppendUtf8(out, c.codepoint);
    return out;
}

bool Label::havePropertiesChanged() const {
    return !laidOut_ || !Matches(last_, rect_);
}

void Label::ForceMeshUpdate() {
    // Before the first layout rect_ holds no rectangle from the UI, so it is read from the
    // RectTransform; afterwards the last one given is kept.
    if (const auto* rt = gameObject().GetComponent<RectTransform>(); rt && !laidOut_) rect_ = rt->rect();
    Layout();
}

void Label::UpdateLayout(const Rect& rect) {
    // Stored before the check, which compares rect_ with the snapshot and so notices a moved or
    // resized label.
    rect_ = rect;
    if (havePropertiesChanged()) Layout();
}

void Label::EnsureLayout() const {
    if (const auto* ui = engine().GetSystem<UiSystem>()) ui->Settle();
    // Catches properties changed since the last UI pass, which settling alone may not lay out
    // again.
    if (havePropertiesChanged()) Layout();
}

const std::vector<CharInfo>& Label::characters() const {
    EnsureLayout();
    return chars_;
}

// Edits made through this reference are drawn as they stand until the next Layout overwrites them,
// so an effect must apply them again after a change of text or rectangle.
std::vector<CharInfo>& Label::MutableCharacters() {
    EnsureLayout();
    return chars_;
}

std::uint32_t Label::LayoutCount() const {
    EnsureLayout();
    return layoutCount_;
}

const Rect& Label::layoutRect() const {
    EnsureLayout();
    return rect_;
}

Vec2 Label::preferredSize() const {
    EnsureLayout();
    return preferred_;
}

int Label::LineCount() const {
    EnsureLayout();
    return static_cast<int>(lines_.size());
}

// Splits styled_ into half-open index ranges with their widths, breaking at newlines and, with
// wordWrap, at the last space before the character that would overflow. A word with no space
// before it on its line is not split and may run past maxWidth.
void Label::BreakLines(float maxWidth, float scale) const {
    Font& font = Font::Of(engine());
    lines_.clear();
    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float pen = 0, widthAtSpace = 0;
    for (std::size_t i = 0; i < styled_.size(); ++i) {
        const char32_t c = styled_[i].codepoint;
        if (c == U'\n') {
            lines_.push_back({begin, i, pen});
            begin = i + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float advance = font.Get(c).advance * scale + characterSpacing;
        if (IsBreakSpace(c)) {
            lastSpace = i;
            // The width up to the space, not including it, becomes the line's width if it breaks
            // here.
            widthAtSpace = pen;
        } else if (wordWrap && pen + advance > maxWidth && lastSpace != SIZE_MAX && lastSpace >= begin) {
            // With 20 units per character and a maxWidth of 100, "aaa bbb" overflows at the second
            // b: the first line is [0, 3) with width 60, and the next begins at index 4.
            lines_.push_back({begin, lastSpace, widthAtSpace});
            begin = lastSpace + 1;
            pen = 0;
            // Characters already passed since the space now belong to the new line, so their
            // advances are added up again.
            for (std::size_t k = begin; k < i; ++k)
                pen += font.Get(styled_[k].codepoint).advance * scale + characterSpacing;
            lastSpace = SIZE_MAX;
        }
        pen += advance;
    }
    // The last line is added even when it is empty, so lines_ has at least one entry and the
    // size() - 1 in Layout cannot wrap around.
    lines_.push_back({begin, styled_.size(), pen});
    // Trailing spaces do not count towards alignment.
    for (Line& line : lines_)
        for (std::size_t k = line.end; k > line.begin && IsBreakSpace(styled_[k - 1].codepoint); --k)
            line.width -= font.Get(styled_[k - 1].codepoint).advance * scale + characterSpacing;
}

void Label::Layout() const {
    Font& font = Font::Of(engine());
    TakeSnapshot();
    laidOut_ = true;
    ++layoutCount_;
    ParseRichText(text, richText, styled_);
    const float scale = fontSize / Font::kBakeSize;
    const float left = rect_.min.x + margin.x, right = rect_.max.x - margin.z;
    const float top = rect_.max.y - margin.y, bottom = rect_.min.y + margin.w;
    BreakLines(std::max(0.0f, right - left), scale);

    const float ascent = font.ascent() * scale;
    // The descent is negative, so subtracting it adds the part below the baseline.
    const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale * lineSpacing;
    // Line spacing and gap count only between lines: with a font height and a lineHeight of 24
    // each, three lines take 24 + 2 * 24 = 72.
    const float blockHeight =
        (font.ascent() - font.descent()) * scale + lineHeight * static_cast<float>(lines_.size() - 1);
    // The alignment values form a grid of three columns by three rows, so 5 gives column 2 and row
    // 1: right, middle. Reordering the enum would break this.
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // For the middle row, a block 40 high between 0 and 100 starts at 70, leaving 30 above and
    // below.
    const float blockTop = row == 0   ? top
                           : row == 2 ? bottom + blockHeight
                                      : (top + bottom + blockHeight) * 0.5f;

    chars_.resize(styled_.size());
    preferred_ = Vec2(0.0f, blockHeight);
    std::size_t next = 0; // characters outside any line (the spaces lines broke at) stay invisible
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        preferred_.x = std::max(preferred_.x, line.width);
        const float baseline = blockTop - ascent - lineHeight * static_cast<float>(li);
        float pen = col == 0 ? left : col == 2 ? right - line.width : (left + right - line.width) * 0.5f;
        // Keeps chars_ index for index with styled_: a space or newline that ended a line still
        // gets an entry, with the baseline and number of the line after it.
        for (; next < line.begin; ++next)
            chars_[next] =
                CharInfo{styled_[next].codepoint, false, {}, {}, color, baseline, static_cast<int>(li)};
        for (std::size_t i = line.begin; i < line.end; ++i, ++next) {
            const StyledChar& s = styled_[i];
            const Glyph& g = font.Get(s.codepoint);
            // Kerning needs a left neighbour on the same line, so the first character has none.
            if (i > line.begin) pen += font.Kerning(styled_[i - 1].codepoint, s.codepoint) * scale;
            CharInfo& ci = chars_[i];
            ci.character = s.codepoint;
            ci.isVisible = g.visible && s.codepoint != U'\n';
            // A colour from the rich text replaces the label's, but the label's alpha still
            // multiplies it, so fading the label fades coloured words too.
            ci.color = s.hasColor ? Color(Vec3(s.color), s.color.w * color.w) : color;
            ci.baseline = baseline;
            ci.lineNumber = static_cast<int>(li);
            const float x0 = pen + g.offset.x * scale, x1 = x0 + g.size.x * scale;
            const float y1 = baseline + g.offset.y * scale, y0 = y1 - g.size.y * scale;
            // The corners go bottom-left, top-left, top-right, bottom-right, and the uvs follow
            // the same order, with the larger v at the bottom.
            ci.vertices[0] = Vec3(x0, y0, 0);
            ci.vertices[1] = Vec3(x0, y1, 0);
            ci.vertices[2] = Vec3(x1, y1, 0);
            ci.vertices[3] = Vec3(x1, y0, 0);
            ci.uvs[0] = Vec2(g.uv.x, g.uv.w);
            ci.uvs[1] = Vec2(g.uv.x, g.uv.y);
            ci.uvs[2] = Vec2(g.uv.z, g.uv.y);
            ci.uvs[3] = Vec2(g.uv.z, g.uv.w);
            pen += g.advance * scale + characterSpacing;
        }
    }
    for (; next < chars_.size(); ++next)
        chars_[next] = CharInfo{styled_[next].codepoint, false, {}, {}, color, 0, 0};
}

void Label::Populate(UiMesh& mesh, const UiDrawContext& context) {
    // Must come before chars_ is read, since the text or the rectangle may have changed since the
    // last draw.
    UpdateLayout(context.rect);
    // The label's own colour is already in each character, so only the tint and the faders' alpha
    // are added here.
    const Color tintAlpha = tint() * Color(1, 1, 1, context.alpha);
    if (tintAlpha.w <= 0) return;
    UiShape shape;
    shape.shade = UiShade::Text;
    shape.outlineWidth = outlineWidth;
    shape.outline = outlineColor;
    if (shadow) {
        // The shadow goes in first to lie beneath the text, and its outline takes the shadow's
        // colour so that the whole silhouette is one colour.
        UiShape s = shape;
        s.outline = Color(shadowColor);
        // The offset is applied in the label's local space, so it turns and scales with the label.
        const Mat4 shifted = context.matrix * glm::translate(Mat4(1.0f), Vec3(shadowOffset, 0));
        for (const CharInfo& c : chars_)
            if (c.isVisible) {
                Color sc = shadowColor;
                // The shadow fades with its character: a shadow alpha of 0.5 under a character at
                // 0.5 is drawn at 0.25 when the tint is opaque.
                sc.w *= c.color.w * tintAlpha.w;
                mesh.Quad(shifted, c.vertices, c.uvs, sc, s);
            }
    }
    for (const CharInfo& c : chars_)
        if (c.isVisible) mesh.Quad(context.matrix, c.vertices, c.uvs, c.color * tintAlpha, shape);
}

} // namespace heft
