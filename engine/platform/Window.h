#pragma once
// The window with its OpenGL ES 3.0 context, and the events it receives. Two back ends:
// - Window.cpp: an SDL window; works with a display, under Xvfb, and with
//   SDL_VIDEODRIVER=offscreen (Mesa's software rasteriser, no display needed).
// - web/WebWindow.cpp: the page's canvas with a WebGL2 context (the browser build).

#include <memory>
#include <optional>
#include <string>

namespace heft {

class Input;

// What happened to the window since the last PollEvents, beside pointer input.
struct WindowEvents {
    bool quit = false;          // closed, or Escape
    bool screenshot = false;    // F12
    bool saveRecording = false; // F9: the recording of the run so far
    std::optional<bool> pause;  // went to the background (true) or came back (false)
};

class Window {
public:
    struct Options {
        std::string title = "Heft";
        int width = 540; // portrait phone shape (the browser's canvas takes the page's size)
        int height = 960;
        bool vsync = true;
        bool hidden = false;
    };

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its GL context current; false on failure, with the reason in
    // error(). With no display SDL would fall back on its offscreen driver and open a window
    // nobody sees: that is a failure ("there is no display") unless SDL_VIDEODRIVER asks for
    // the offscreen (or dummy) driver by name. A display is DISPLAY or WAYLAND_DISPLAY (a
    // console's is asked for as SDL_VIDEODRIVER=kmsdrm).
    bool Open(const Options& options);
    // Why the last Open failed, as words to follow "no window could be opened: ".
    const std::string& error() const { return error_; }
    void Close();
    bool isOpen() const;

    void SwapBuffers();
    // Size in window points (mouse coordinates) and in pixels (the GL framebuffer).
    void Size(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    // "GL_RENDERER" of the context, for logs and tests.
    std::string rendererName() const;

    // Hands the pointer events that arrived since the last call to `input` (screen pixels,
    // origin bottom-left; one source per finger) and returns the rest.
    WindowEvents PollEvents(Input& input);
    // Real seconds from a fixed start, for frame times.
    double Seconds() const;
    // Whether presenting a frame waits for the display's refresh: the swap interval was
    // accepted and there is a display to wait for (SDL's offscreen and dummy drivers have
    // none); the browser paces its animation frames itself.
    bool vsync() const;
    // The display's refresh rate in Hz; 0 when it does not say.
    double refreshRate() const;
    // The browser's canvas takes at most `ratio` device pixels a CSS pixel from the next frame
    // on (0: the device's own ratio); a desktop window keeps the drawable size it has.
    void LimitPixelRatio(float ratio);

private:
    struct Native; // the back end's handles
    std::unique_ptr<Native> native_;
    std::string error_;
};

} // namespace heft
