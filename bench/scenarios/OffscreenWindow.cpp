/*
 * Opens a hidden window for drawing benchmarks and shuts SDL down with it.
 */
#include "bench/scenarios/OffscreenWindow.h"

#include <SDL.h>
#include <cstdlib>

namespace heft::bench {

OffscreenWindow::OffscreenWindow() {
    // Must precede Open; the 0 keeps a driver already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window_.Open({.title = "bench", .width = 540, .height = 960, .vsync = false, .hidden = true});
}

OffscreenWindow::~OffscreenWindow() {
    window_.Close();
    SDL_Quit();
}

} // namespace heft::bench
