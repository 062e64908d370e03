/*
 * Builds the text with a loop, so depth costs memory but no stack.
 */
#include "tests/support/NestedJson.h"

namespace heft::test {

std::string NestedJson(int levels) {
    std::string text;
    // Two levels take 2 * 6 + 1 = 13 characters.
    text.reserve(static_cast<std::size_t>(levels) * 6 + 1);
    for (int i = 0; i < levels; ++i)
        text += R"({"a":)";
    return text + "1" + std::string(static_cast<std::size_t>(levels), '}');
}

} // namespace heft::test
