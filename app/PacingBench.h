#pragma once
// `heft --bench pacing`: how fast the game's loop turns with a window (a real display, Xvfb or
// SDL_VIDEODRIVER=offscreen) and headless, over the first ten seconds of a fresh run (the
// loading screen, then the hole game waiting for its first tap). A windowed loop must be paced
// to the display (at most ~700 frames in those ten seconds at 60 Hz); a headless one is not.
// Prints one JSON line; exit 0 when the windowed run kept to its budget, 1 when it did not or
// no window could open, 3 for bad content, 4 when its data folder is in use.

#include "app/AppOptions.h"

int RunPacingBench(const AppOptions& options);
