/*
 * Converts SDL mouse and finger events to bottom-left pixel coordinates and queues them on Input,
 * which decides which finger counts.
 */
#include "engine/input/SdlInput.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace heft {

void FeedSdlEvent(Input& input, const SDL_Event& event, int windowWidth, int windowHeight, int drawableWidth,
                  int drawableHeight) {
    // Mouse coordinates are in window points, top-left origin; the screen is drawable pixels,
    // bottom-left origin.
    const auto fromWindow = [&](float x, float y) {
        // With a 400x300 window and an 800x600 drawable both scales are 2, so a click at (100, 50)
        // becomes (200, 500). A window size of zero falls back to a scale of 1.
        const float sx = windowWidth > 0 ? float(drawableWidth) / float(windowWidth) : 1.0f;
        const float sy = windowHeight > 0 ? float(drawableHeight) / float(windowHeight) : 1.0f;
        return Vec2(x * sx, float(drawableHeight) - y * sy);
    };
    const auto fromTouch = [&](float x, float y) {
        // SDL reports touches as fractions of the window, so only the drawable size matters: y
        // 0.25 of 600 pixels gives 450.
        return Vec2(x * float(drawableWidth), float(drawableHeight) * (1.0f - y));
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event; skipping those keeps a finger from being
        // queued twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            input.QueueDown(fromWindow(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input.QueueMove(fromWindow(float(event.motion.x), float(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            input.QueueUp(fromWindow(float(event.button.x), float(event.button.y)));
        break;
    case SDL_FINGERDOWN:
        // The added 1 keeps finger id 0 apart from source 0, which the mouse uses.
        input.QueueDown(fromTouch(event.tfinger.x, event.tfinger.y), event.tfinger.fingerId + 1);
        break;
    case SDL_FINGERMOTION:
        input.QueueMove(fromTouch(event.tfinger.x, event.tfinger.y), event.tfinger.fingerId + 1);
        break;
    case SDL_FINGERUP:
        input.QueueUp(fromTouch(event.tfinger.x, event.tfinger.y), event.tfinger.fingerId + 1);
        break;
    default:
        break;
    }
}

} // namespace heft
