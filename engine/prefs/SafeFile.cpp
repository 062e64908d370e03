/*
 * Replaces a file's text through a temporary in the same folder, so the rename stays on one file
 * system and swaps old for new in one step.
 */
#include "engine/prefs/SafeFile.h"

#include "engine/core/PrintLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace heft {

std::string FolderOf(const std::string& path) {
    // "prefs.json" has an empty parent, which open() would reject.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error) {
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("cannot create a temporary file beside {}: {}", path, std::strerror(errno));
        return false;
    }
    // mkostemp creates the file as 0600; the sync must precede the rename.
    const bool written = fchmod(fd, 0644) == 0 && WriteWhole(fd, text) && fsync(fd) == 0;
    const int writeErrno = errno;
    // close runs first, so the descriptor is released even after a failed write.
    if (close(fd) != 0 || !written || std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = fmt::format("cannot write {}: {}", path, std::strerror(written ? errno : writeErrno));
        unlink(tmp.c_str());
        return false;
    }
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && fsync(folder) == 0;
    if (folder >= 0) close(folder);
    // The new text is already in place here, though false is returned.
    if (!synced) {
        error = fmt::format("wrote {} but cannot sync its folder: {}", path, std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace heft
