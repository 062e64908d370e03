#pragma once
// A text label on the canvas: DejaVu Sans Bold from the UI atlas at any size, a colour,
// alignment in its rectangle (inside margins), word wrapping, rich-text colour tags, an
// outline and a drop shadow.
//
// Layout runs (in the UiSystem's passes, or by ForceMeshUpdate) only when a setting, the text
// or the rectangle changed. Its result is one CharInfo per character of the text without its
// tags, whose four vertices can be edited (bent text); edits stay until the next layout.

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace heft {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct CharInfo {
    char32_t character = 0;
    bool isVisible = false; // false for spaces and line breaks
    // Local (pivot-relative) canvas units: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    Vec3 vertices[4];
    Vec2 uvs[4];
    Color color{1.0f};  // tag colour or the label's colour
    float baseline = 0; // local y of the line's baseline
    int lineNumber = 0;
};

class Label : public Graphic {
public:
    std::string text;
    float fontSize = 48.0f; // canvas units from descender to ascender
    TextAlign alignment = TextAlign::Center;
    bool wordWrap = true;
    bool richText = true;
    Vec4 margin{0.0f};          // left, top, right, bottom, canvas units
    float lineSpacing = 1.0f;   // multiplies the font's line height
    float characterSpacing = 0; // extra canvas units between characters
    float outlineWidth = 0;     // 0..0.45 of the glyph's distance field (0.2 is a bold outline)
    Color outlineColor{0, 0, 0, 1};
    bool shadow = false;
    Vec2 shadowOffset{3.0f, -4.0f}; // canvas units
    Color shadowColor{0, 0, 0, 0.45f};

    void SetText(std::string value) { text = std::move(value); }
    // The text without its tags.
    std::string PlainText() const;

    // True when a setting, the text or the rectangle differs from the last layout.
    bool havePropertiesChanged() const;
    // Lays the text out now (with the last rectangle the UI gave it, or the RectTransform's).
    void ForceMeshUpdate();
    // Lays the text out if anything changed; called by the UiSystem with the current rectangle.
    void UpdateLayout(const Rect& rect);

    const std::vector<CharInfo>& characters() const { return chars_; }
    // For editing vertices after a layout; the next layout replaces them.
    std::vector<CharInfo>& MutableCharacters() { return chars_; }
    // Layouts so far: a change tells an editor of the vertices that its edits were replaced.
    std::uint32_t LayoutCount() const { return layoutCount_; }
    const Rect& layoutRect() const { return rect_; }
    // Width and height the laid-out text takes, canvas units.
    Vec2 preferredSize() const { return preferred_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;

private:
    struct Line {
        std::size_t begin, end; // styled characters [begin, end)
        float width;
    };
    struct Snapshot {
        std::string text;
        float fontSize = 0, lineSpacing = 0, characterSpacing = 0;
        TextAlign alignment{};
        bool wordWrap = false, richText = false;
        Vec4 margin{0.0f};
        Color color{0.0f};
        Rect rect;
    };
    // Whether the settings and `rect` equal the snapshot (compares in place: no copy of the text).
    bool Matches(const Snapshot& s, const Rect& rect) const;
    void TakeSnapshot();
    void Layout();
    void BreakLines(float maxWidth, float scale);

    std::vector<StyledChar> styled_;
    std::vector<Line> lines_;
    std::vector<CharInfo> chars_;
    Snapshot last_;
    Rect rect_{{-100, -25}, {100, 25}};
    Vec2 preferred_{0.0f};
    bool laidOut_ = false;
    std::uint32_t layoutCount_ = 0;
};

} // namespace heft
