#pragma once
// Writing a whole file so that it is always a complete old or new one, also after a crash or a
// power loss: a temporary of its own name beside it (two writers never share one), synced,
// renamed over the file, then the folder synced so that the rename itself survives. The profile
// is saved this way, and so is a recording of a run.

#include <string>

namespace heft {

// False with `error` saying what failed; the file is then as it was.
bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error);
// The folder a file's path lies in ("." for a bare name).
std::string FolderOf(const std::string& path);

} // namespace heft
