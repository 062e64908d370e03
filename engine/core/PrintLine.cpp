#include "engine/core/PrintLine.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace heft {

bool PrintLine(std::FILE* stream, std::string_view text) {
    if (std::fflush(stream) != 0) return false;
    std::string line(text);
    line += '\n';
    const int fd = fileno(stream);
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace heft
