#pragma once
// An advisory lock (flock) on the data directory, held for as long as the app runs, so that
// two running copies of the game never share one profile, log and analytics folder: the
// second one is told the folder is in use and stops before it touches anything in it.
// The lock dies with the process, however it ends (a kill included), so it never goes stale.

#include <string>

namespace heft {

class DataDirLock {
public:
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock on `directory`. False with `error` set when another process holds it; a
    // file system that has no locks (some network and browser ones) counts as taken.
    bool Acquire(const std::string& directory, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace heft
