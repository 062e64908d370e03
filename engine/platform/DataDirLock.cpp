/*
 * Holds an exclusive flock on the data directory itself, so no lock file is made. The open
 * descriptor in fd_ is the lock, and -1 means none. Acquire stores it, a move hands it over and
 * leaves -1 behind, and the destructor closes it.
 */
#include "engine/platform/DataDirLock.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace heft {

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_); // closing the last descriptor releases the lock
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// True means go ahead, not that the lock is held: it is also the answer when the folder cannot be
// opened or locked for some other reason, and held() tells the two apart.
bool DataDirLock::Acquire(const std::string& directory, std::string& error) {
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
    // hold the lock after this process ends.
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("cannot open the data directory {} to lock it: {}; running without a lock", directory,
                   std::strerror(errno));
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return true;
    }
    // Saved first, because close may change errno.
    const int cause = errno;
    close(fd);
    if (cause == EWOULDBLOCK) {
        error = fmt::format("the data directory {} is in use by another running copy of the game; close it, "
                            "or give this one another data directory",
                            directory);
        return false;
    }
    Log::Error("cannot lock the data directory {}: {}; running without a lock", directory,
               std::strerror(cause));
    return true;
}

} // namespace heft
