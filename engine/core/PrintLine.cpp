/*
 * Pushes a line past the stream's own buffer straight to its descriptor, retrying until all bytes
 * are out.
 */
#include "engine/core/PrintLine.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace heft {

bool PrintLine(std::FILE* stream, std::string_view text) {
    if (std::fflush(stream) != 0) return false;
    std::string line(text);
    line += '\n';
    return WriteWhole(fileno(stream), line);
}

bool WriteWhole(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that accepts nothing counts as failure, since retrying it could loop forever.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace heft
