#pragma once
// Reads a file of outside input (the profile, the content, an automation script) whole, within
// a size limit, and never waits on it: only a regular file is read. A FIFO, a device, a socket
// or a folder is refused before anything reads it (a FIFO with no writer would hold the open
// for ever, a link to /dev/zero would fill memory), and the file is opened with O_NONBLOCK, so
// one swapped in after the check cannot hold the open either. At most `limit` bytes are read:
// a larger file, or one that grows past the limit while it is read, is refused at the limit.
//
// A caller that takes a pipe on purpose (the script: `--script -`, or a pipe from another
// program) passes Pipes::Allowed: a pipe is then opened and read as any program reads one,
// waiting for its writer, still within the limit. ReadDescriptor reads standard input so.
//
// Costs one stat, one open and reads of up to 64 KiB; the text grows to the file's size.

#include <cstddef>
#include <string>

namespace heft {

class FileText {
public:
    enum class Status {
        Read,    // `text` holds the whole file
        Missing, // nothing at the path (a first run's profile)
        Refused, // not a regular file, too large, or unreadable: `problem` says which
    };
    enum class Pipes { Refused, Allowed };

    Status status = Status::Missing;
    std::string text;
    // Why it was not read, as words that follow the path: "is a FIFO, not a regular file",
    // "is larger than 1 MiB", "cannot be opened: Permission denied".
    std::string problem;

    bool ok() const { return status == Status::Read; }

    static FileText Read(const std::string& path, std::size_t limit, Pipes pipes = Pipes::Refused);
    // Reads an open descriptor (standard input) to its end, within `limit`; it stays open.
    static FileText ReadDescriptor(int fd, std::size_t limit);
    // "1 MiB", "16 MiB", "300 bytes": a limit as the lines name it.
    static std::string SizeText(std::size_t bytes);
};

} // namespace heft
