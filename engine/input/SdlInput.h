#pragma once
// Turns SDL mouse and touch events into pointer-0 events on the Input system.

union SDL_Event;

namespace heft {

class Input;

// drawableWidth/Height: the window's size in pixels (what the screen size reports).
void FeedSdlEvent(Input& input, const SDL_Event& event, int windowWidth, int windowHeight, int drawableWidth,
                  int drawableHeight);

} // namespace heft
