#include "engine/platform/web/AudioUnlock.h"

#include <emscripten/emscripten.h>

namespace heft {

namespace {
// AL is emscripten's OpenAL implementation; each of its contexts owns a Web Audio context.
// clang-format off
EM_JS(void, ResumeOpenAlContexts, (), {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state !== 'running') context.audioCtx.resume();
    }
});
// clang-format on
} // namespace

void UnlockAudio() {
    ResumeOpenAlContexts();
}

} // namespace heft
