/*
 * Walks the text one UTF-8 character at a time, a first byte plus the continuation bytes after it,
 * and appends the printable form until the next one would pass the limit.
 */
#include "engine/core/TextExcerpt.h"

#include <fmt/format.h>

namespace heft {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One character as a log line shows it: a control byte as its escape, anything else as is.
std::string Shown(std::string_view character) {
    const auto c = static_cast<unsigned char>(character.front());
    if (character.size() > 1 || (c >= 0x20 && c != 0x7F)) return std::string(character);
    switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return fmt::format("\\x{:02x}", c);
    }
}

} // namespace

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    std::size_t next = 0;
    while (next < text.size()) {
        std::size_t end = next + 1;
        while (end < text.size() && IsContinuation(text[end]))
            ++end;
        const std::string character = Shown(text.substr(next, end - next));
        // The limit counts escaped bytes but not the suffix: a, b, line break, c, d with maxBytes
        // 4 gives ab\n... (5 bytes).
        if (shown.size() + character.size() > maxBytes) break;
        shown += character;
        next = end;
    }
    if (next == text.size()) return shown;
    return fmt::format("{}... ({} bytes)", shown, text.size());
}

} // namespace heft
