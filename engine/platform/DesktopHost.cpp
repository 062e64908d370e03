/*
 * Runs frames one after another, pacing after each, until Frame returns false.
 */
#include "engine/platform/App.h"
#include "engine/platform/AppHost.h"

namespace heft {

void HostFrames(App& app) {
    while (app.Frame())
        app.PaceFrame();
}

} // namespace heft
