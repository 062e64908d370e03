// The browser's side of the app: the page's animation-frame callback runs App::Frame; the
// page's visibility pauses and resumes the game at once (a hidden page gets no frames, and
// the profile, with its exit time, is saved as the game pauses); every save of the profile
// is synced to IndexedDB, where the page mounted the profile's folder (app/web/page.js);
// heft_dump() gives the page the automation dump as JSON, and heft_save_recording() writes the
// recording of the run so far (?record=1) for the page to download.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/AppHost.h"
#include "engine/prefs/PrefStore.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <string>

namespace heft {

namespace {

App* hosted = nullptr; // the page's one app, alive until the page closes

// Copies the in-memory file system's mounted IndexedDB folders to IndexedDB. A sync asked for
// while one runs is made once that one ends, so the last save always reaches storage.
// clang-format off
EM_JS(void, SyncStorage, (), {
    var state = Module.heftStorage || (Module.heftStorage = {busy: false, again: false});
    if (state.busy) {
        state.again = true;
        return;
    }
    state.busy = true;
    var done = function(error) {
        if (error) Module.ccall('heft_storage_failed', null, ['string'], [String(error.message || error)]);
        if (state.again) {
            state.again = false;
            FS.syncfs(false, done);
        } else {
            state.busy = false;
        }
    };
    FS.syncfs(false, done);
});
// clang-format on

// Tells the page that the first frame is drawn (its loading bar goes, tests time it).
EM_JS(void, TellFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

void RunFrame(void*) {
    static bool drawn = false;
    const bool goOn = hosted->Frame();
    if (!drawn) TellFirstFrame();
    drawn = true;
    if (goOn) return;
    emscripten_cancel_main_loop();
    hosted->Finish();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    hosted->SetPaused(event->hidden);
    return EM_FALSE;
}

} // namespace

void HostFrames(App& app) {
    hosted = &app;
    if (auto* prefs = app.engine().GetSystem<PrefStore>()) prefs->SetAfterSave(SyncStorage);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    // 0 frames per second: the browser's own rate. Never returns; main's locals stay alive.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, EM_TRUE);
}

} // namespace heft

extern "C" {

// The automation dump (the same JSON as the desktop's `dump` command), for the page.
EMSCRIPTEN_KEEPALIVE const char* heft_dump() {
    static std::string text;
    text = heft::hosted ? heft::hosted->engine().Dump().dump() : "null";
    return text.c_str();
}

// The recording of the run so far, written to the in-memory file the page named with --record;
// its path, or "" when the run keeps none.
EMSCRIPTEN_KEEPALIVE const char* heft_save_recording() {
    static std::string path;
    path = heft::hosted ? heft::hosted->SaveRecordingSoFar() : "";
    return path.c_str();
}

EMSCRIPTEN_KEEPALIVE void heft_storage_failed(const char* error) {
    heft::Log::Error("the profile could not be kept in the browser's storage ({}); the game goes on", error);
}

} // extern "C"
