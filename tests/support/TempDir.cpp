/*
 * Makes a uniquely named folder and removes it with the object.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace heft::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "heft-test-XXXXXX").string();
    // mkdtemp writes the final name into `pattern`, so path_ is set afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Keeps a failed removal from throwing in the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace heft::test
