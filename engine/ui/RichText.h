#pragma once
// Rich-text colour tags: "<color=red>", "<color=#RRGGBB>" or "#RRGGBBAA", closed by
// "</color>" (nested tags stack). Anything that is not a well-formed colour tag stays as text.

#include "engine/core/Math.h"

#include <optional>
#include <string_view>
#include <vector>

namespace heft {

struct StyledChar {
    char32_t codepoint;
    bool hasColor; // false: the label's own colour
    Color color;
};

// Decodes UTF-8 `text` (bad bytes become U+FFFD) and applies the tags when `rich`.
void ParseRichText(std::string_view text, bool rich, std::vector<StyledChar>& out);
// A colour by name (red, green, blue, yellow, orange, white, black, grey/gray, cyan,
// magenta, purple, lime, brown, pink) or "#RRGGBB" / "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text);

} // namespace heft
