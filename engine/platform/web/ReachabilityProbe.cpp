// The browser's reachability: the page knows only whether it is online, which counts as a
// local network.

#include "engine/platform/NetworkReachability.h"

#include <emscripten/emscripten.h>

namespace heft {

Reachability ReadSystemReachability() {
    // clang-format off
    const int online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    // clang-format on
    return online ? Reachability::LocalNetwork : Reachability::None;
}

} // namespace heft
