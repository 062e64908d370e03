/*
 * Turns UTF-8 text with colour tags into one styled character per code point. ParseRichText walks
 * the text once with a stack of open colours: a tag it accepts changes the stack and emits
 * nothing, and everything else goes through Decode and takes the colour on top. ParseColor reads
 * the tag's value, and its empty result is what makes a malformed tag stay as text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace heft {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};
constexpr NamedColor kNames[] = {
    {"red", 0xFF0000},    {"green", 0x008000}, {"blue", 0x0000FF},    {"yellow", 0xFFFF00},
    {"orange", 0xFFA500}, {"white", 0xFFFFFF}, {"black", 0x000000},   {"grey", 0x808080},
    {"gray", 0x808080},   {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"purple", 0x800080},
    {"lime", 0x00FF00},   {"brown", 0xA52A2A}, {"pink", 0xFFC0CB},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One code point from UTF-8 at text[i]; advances i.
char32_t Decode(std::string_view text, std::size_t& i) {
    // The index moves past the first byte before any check, so even a bad byte makes progress and
    // the caller's loop ends.
    const auto b = static_cast<unsigned char>(text[i++]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) return b;
    // The lead byte's high bits give the number of continuation bytes, each adding six bits. C3 A9
    // starts with cp = 3 and becomes (3 << 6) | 0x29 = 0xE9.
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so E2 followed by 'A' gives U+FFFD
        // and then a normal 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

} // namespace

std::optional<Color> ParseColor(std::string_view text) {
    // The size test keeps a single quote character from counting as both the opening and the
    // closing quote.
    if (!text.empty() && text.front() == '"' && text.back() == '"' && text.size() >= 2)
        text = text.substr(1, text.size() - 2);
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1, so six digits give an opaque colour: "#FF8000" becomes 1, 128/255, 0,
        // 1.
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t k = 0; k < hex.size(); k += 2) {
            const int hi = HexDigit(hex[k]), lo = HexDigit(hex[k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const auto& n : kNames)
        if (n.name == lower) return Math::Hex(n.rgb);
    return std::nullopt;
}

void ParseRichText(std::string_view text, bool rich, std::vector<StyledChar>& out) {
    out.clear();
    std::vector<Color> stack;
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag == "/color") {
                    // A closing tag with nothing open is still dropped from the output.
                    if (!stack.empty()) stack.pop_back();
                    i = close + 1;
                    continue;
                }
                if (tag.starts_with("color=")) {
                    // A value that does not parse falls through to Decode, which emits the '<' as
                    // a character; the rest of the tag then follows as ordinary text.
                    if (auto c = ParseColor(tag.substr(6))) {
                        stack.push_back(*c);
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        const char32_t cp = Decode(text, i);
        // White only fills the field when no tag is open; hasColor tells the reader to ignore it.
        out.push_back({cp, !stack.empty(), stack.empty() ? Color(1.0f) : stack.back()});
    }
}

} // namespace heft
