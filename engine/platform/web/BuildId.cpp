// The browser build's id: the digest of its files, which scripts/web stamps into the page.

#include "engine/platform/BuildId.h"

#include <cstdlib>
#include <emscripten/emscripten.h>

namespace heft {

namespace {
// clang-format off
EM_JS(char*, PageBuildId, (), {
    return stringToNewUTF8(String(Module.heftBuild || ''));
});
// clang-format on
} // namespace

const std::string& BuildId() {
    static const std::string id = [] {
        char* text = PageBuildId();
        std::string found = text;
        std::free(text);
        return found.empty() ? std::string("unidentified") : found;
    }();
    return id;
}

} // namespace heft
