/*
 * Opens the hidden window on construction, logging a failure instead of throwing, and closes it
 * before SDL ends.
 */
#include "bench/scenarios/OffscreenWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>

namespace heft::bench {

OffscreenWindow::OffscreenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!window_.Open({.title = "bench", .width = 540, .height = 960, .vsync = false, .hidden = true}))
        Log::Error("bench: no offscreen window: {}", window_.error());
}

OffscreenWindow::~OffscreenWindow() {
    // Closed by hand, since the member's own destructor would run only after SDL_Quit.
    window_.Close();
    SDL_Quit();
}

} // namespace heft::bench
