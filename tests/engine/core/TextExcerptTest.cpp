#include "engine/core/TextExcerpt.h"

#include <gtest/gtest.h>

namespace heft {
namespace {

TEST(TextExcerptTest, ShortTextStaysAndControlCharactersAreEscapedOntoOneLine) {
    const struct {
        std::string_view text;
        std::size_t maxBytes;
        std::string shown;
    } cases[] = {
        {"tap", 80, "tap"},
        {"", 80, ""},
        {"a\nb", 80, "a\\nb"},
        {"forged\r\nINFO: done", 80, "forged\\r\\nINFO: done"},
        {std::string_view("\t\x01\x7f\0", 4), 80, "\\t\\x01\\x7f\\x00"},
        {"grüße", 80, "grüße"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Excerpt(c.text, c.maxBytes), c.shown) << c.text;
    }
}

TEST(TextExcerptTest, LongTextIsCutWithoutSplittingACharacterOrAnEscape) {
    EXPECT_EQ(Excerpt("abcdefgh", 5), "abcde... (8 bytes)");
    // "ü" is two bytes: it does not fit in the fifth byte.
    EXPECT_EQ(Excerpt("abcdüx", 5), "abcd... (7 bytes)");
    // "\n" shows as two bytes, and is not cut in half.
    EXPECT_EQ(Excerpt("abcd\nefg", 5), "abcd... (8 bytes)");
    // A megabyte of control bytes still makes a short line.
    const std::string flood(1'000'000, '\x01');
    const std::string shown = Excerpt(flood, 40);
    EXPECT_LE(shown.size(), 40u + std::string_view("... (1000000 bytes)").size());
    EXPECT_EQ(shown.find('\x01'), std::string::npos);
}

} // namespace
} // namespace heft
