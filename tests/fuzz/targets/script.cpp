// The automation script parser over any bytes: nothing crashes or throws; a refusal names its
// line ("script line N: ...", one short line), and each command read knows its line.

#include "engine/platform/AutomationScript.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace heft::fuzz;
    constexpr std::size_t kLongestLine = 300;
    const std::string text(AsText(data, size));
    std::istringstream in(text);
    std::string error;
    const std::optional<heft::AutomationScript> script = heft::AutomationScript::Parse(in, error);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!script) {
        Require(error.starts_with("script line "), "a refusal names its line", error);
        Require(error.size() <= kLongestLine && error.find('\n') == std::string::npos,
                "a refusal is one short line", error);
        return 0;
    }
    int previous = 0;
    for (const heft::ScriptCommand& command : script->commands) {
        Require(command.line > previous && command.line <= lines, "each command knows its line");
        previous = command.line;
    }
    return 0;
}
