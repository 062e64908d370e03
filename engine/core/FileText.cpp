/*
 * Reads a path or an open descriptor into a FileText whose status tells how it went. Read checks
 * the kind of file twice, by stat before the open and by fstat on the descriptor after it, then
 * hands over to ReadDescriptor, which counts the bytes that really arrive. Every refusal is built
 * as a fresh result, so it carries a problem and no partial text.
 */
#include "engine/core/FileText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace heft {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

FileText Refused(std::string problem) {
    FileText file;
    file.status = FileText::Status::Refused;
    file.problem = std::move(problem);
    return file;
}

// What a path names when it is no regular file, for the refusal.
const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

bool Readable(mode_t mode, FileText::Pipes pipes) {
    return S_ISREG(mode) || (pipes == FileText::Pipes::Allowed && S_ISFIFO(mode));
}

FileText NotRegular(mode_t mode) {
    return Refused(fmt::format("is {}, not a regular file", KindName(mode)));
}

FileText TooLarge(std::size_t limit) {
    return Refused("is larger than " + FileText::SizeText(limit));
}

} // namespace

std::string FileText::SizeText(std::size_t bytes) {
    // Only whole multiples are named in MiB: 1048576 gives "1 MiB", but 1572864 gives "1572864
    // bytes". The first test keeps 0, which also divides evenly, as "0 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return fmt::format("{} MiB", bytes / kMiB);
    return fmt::format("{} bytes", bytes);
}

FileText FileText::Read(const std::string& path, std::size_t limit, Pipes pipes) {
    struct stat named {};
    if (stat(path.c_str(), &named) != 0) {
        if (errno == ENOENT) return FileText{};
        return Refused(fmt::format("cannot be opened: {}", std::strerror(errno)));
    }
    if (!Readable(named.st_mode, pipes)) return NotRegular(named.st_mode);
    // An early way out for regular files, whose size stat knows; a pipe's length shows only as it
    // is read.
    if (S_ISREG(named.st_mode) && static_cast<std::size_t>(named.st_size) > limit) return TooLarge(limit);
    // A pipe taken on purpose waits for its writer; anything else must never block the open.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (S_ISFIFO(named.st_mode) ? 0 : O_NONBLOCK);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) return FileText{}; // removed since the stat
        return Refused(fmt::format("cannot be opened: {}", std::strerror(errno)));
    }
    // From here each outcome is assigned to `file` instead of returned, so that the one close
    // below is reached on every branch.
    struct stat opened {};
    FileText file;
    if (fstat(fd, &opened) != 0)
        file = Refused(fmt::format("cannot be read: {}", std::strerror(errno)));
    else if (!Readable(opened.st_mode, pipes) || (opened.st_mode & S_IFMT) != (named.st_mode & S_IFMT))
        file = NotRegular(opened.st_mode); // swapped for something else since the stat
    else
        file = ReadDescriptor(fd, limit);
    close(fd);
    return file;
}

FileText FileText::ReadDescriptor(int fd, std::size_t limit) {
    FileText file;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A signal came before any byte was read, so trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refused(fmt::format("cannot be read: {}", std::strerror(errno)));
        if (n == 0) break;
        // Tested before the append, so the text never outgrows the limit: at a limit of 100000,
        // 65536 bytes held and 40000 more make 105536 and are refused. Exactly `limit` bytes still
        // pass.
        if (file.text.size() + static_cast<std::size_t>(n) > limit) return TooLarge(limit);
        file.text.append(buffer, static_cast<std::size_t>(n));
    }
    file.status = Status::Read;
    return file;
}

} // namespace heft
