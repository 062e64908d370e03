#pragma once
// Cuts text that came from outside (a content value, a script line, a stored profile value)
// before it goes into a log or error line, so one bad value of a megabyte cannot flood the log.

#include <cstddef>
#include <string>
#include <string_view>

namespace heft {

// `text` itself when it has at most `maxBytes` bytes; otherwise its first bytes (never half a
// UTF-8 character) followed by "... (N bytes)".
std::string Excerpt(std::string_view text, std::size_t maxBytes = 80);

} // namespace heft
