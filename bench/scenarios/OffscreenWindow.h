#pragma once
// A hidden portrait window (540 x 960) for benchmarks that draw through the real renderer, under
// SDL's offscreen driver unless SDL_VIDEODRIVER names another. Its GL context is current while it
// lives; it closes the window and ends SDL when it goes, so the engine that draws into it must go
// first.

#include "engine/platform/Window.h"

namespace heft::bench {

class OffscreenWindow {
public:
    OffscreenWindow();
    ~OffscreenWindow();
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    // False when no GL context could be had.
    bool isOpen() const { return window_.isOpen(); }
    Window& window() { return window_; }

private:
    Window window_;
};

} // namespace heft::bench
