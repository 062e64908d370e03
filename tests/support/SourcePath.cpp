/*
 * Joins a relative path to the source root; an empty HEFT_SOURCE counts as unset.
 */
#include "tests/support/SourcePath.h"

#include <cstdlib>

namespace heft::test {

std::filesystem::path SourcePath(const std::string& relative) {
    const char* source = std::getenv("HEFT_SOURCE");
    return std::filesystem::path(source && *source ? source : ".") / relative;
}

} // namespace heft::test
