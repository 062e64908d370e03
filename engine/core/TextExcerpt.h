#pragma once
// Cuts text that came from outside (a content value, a script line, a stored profile value)
// before it goes into a log or error line, so one bad value of a megabyte cannot flood the log
// and a line break inside a value cannot split the line or forge a second one.

#include <cstddef>
#include <string>
#include <string_view>

namespace heft {

// `text` with its control characters escaped ("\n", "\r", "\t", "\x01"), when that takes at
// most `maxBytes` bytes; otherwise as many of its first characters as fit (never half a UTF-8
// character nor half an escape) followed by "... (N bytes)", N being the length of `text`.
std::string Excerpt(std::string_view text, std::size_t maxBytes = 80);

} // namespace heft
