#pragma once
// Paths in the source tree: under $HEFT_SOURCE (set by CTest), else under the working folder.

#include <filesystem>
#include <string>

namespace heft::test {

std::filesystem::path SourcePath(const std::string& relative = "");

} // namespace heft::test
