// The browser build's id: the digest of its files, which scripts/web stamps into the page.

#include "engine/platform/BuildId.h"

#include <emscripten/emscripten.h>

namespace heft {

namespace {
constexpr int kLongest = 128; // bytes of a digest's hex digits, and room to spare

// clang-format off
EM_JS(void, PageBuildId, (char* out, int size), {
    stringToUTF8(String(Module.heftBuild || ""), out, size);
});
// clang-format on
} // namespace

const std::string& BuildId() {
    static const std::string id = [] {
        char text[kLongest] = {};
        PageBuildId(text, kLongest);
        const std::string found = text;
        return found.empty() ? std::string("unidentified") : found;
    }();
    return id;
}

} // namespace heft
