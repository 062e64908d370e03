#pragma once
// A text label on the canvas: DejaVu Sans Bold from the UI atlas at any size, a colour,
// alignment in its rectangle (inside margins), word wrapping, rich-text colour tags, an
// outline and a drop shadow.
//
// Layout runs when the label is drawn or its layout is read (characters(), preferredSize(), ...;
// or at once by ForceMeshUpdate), and only when a setting, the text or the rectangle the UI gave
// it changed since the last one: a label nobody draws or reads is never laid out. Its result is
// one CharInfo per character of the text without its tags, whose four vertices can be edited
// (bent text); edits stay until the next layout.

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

class Label final : public Graphic {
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
    // The rectangle of the UI's pass, laid out into when the layout is next needed.
    void SetLayoutRect(const Rect& rect) { rect_ = rect; }
    // Lays the text out into `rect` if anything changed (the draw).
    void UpdateLayout(const Rect& rect);

    // The layout: reading it lays the UI out first if no pass stands, then the text if anything
    // changed.
    const std::vector<CharInfo>& characters() const;
    // For editing vertices after a layout; the next layout replaces them.
    std::vector<CharInfo>& MutableCharacters();
    // Layouts so far: a change tells an editor of the vertices that its edits were replaced.
    std::uint32_t LayoutCount() const;
    const Rect& layoutRect() const;
    // Width and height the laid-out text takes, canvas units.
    Vec2 preferredSize() const;
    int LineCount() const;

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
    void TakeSnapshot() const;
    // Settles the UI (the rectangle) and lays out if anything changed: what reading the layout does.
    void EnsureLayout() const;
    void Layout() const;
    void BreakLines(float maxWidth, float scale) const;

    // The layout is a cache of the settings and the rectangle, filled when it is first needed.
    mutable std::vector<StyledChar> styled_;
    mutable std::vector<Line> lines_;
    mutable std::vector<CharInfo> chars_;
    mutable Snapshot last_;
    Rect rect_{{-100, -25}, {100, 25}};
    mutable Vec2 preferred_{0.0f};
    mutable bool laidOut_ = false;
    mutable std::uint32_t layoutCount_ = 0;
};

} // namespace heft
