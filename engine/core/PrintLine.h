#pragma once
// Prints one line (a dump, a benchmark's figures) whole: what the stream holds is flushed
// first, then the line and its break go out in one write of the stream's descriptor. So when
// stdout and stderr go to one file, where stdout is block buffered, a log line never lands
// inside a dump line, and a dump is complete once the call returns (a kill right after cuts
// nothing). A failed write (a full disk, a closed stream) returns false, and never throws.

#include <cstdio>
#include <string_view>

namespace heft {

bool PrintLine(std::FILE* stream, std::string_view text);
// Writes all of `text` to the descriptor, going on after short writes and interruptions;
// false on an error.
bool WriteWhole(int fd, std::string_view text);

} // namespace heft
