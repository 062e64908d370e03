#pragma once
// The SDL window with its OpenGL ES 3.0 context. Works with a display, under Xvfb, and with
// SDL_VIDEODRIVER=offscreen (Mesa's software rasteriser, no display needed).

#include <string>

struct SDL_Window;

namespace heft {

class Window {
public:
    struct Options {
        std::string title = "Heft";
        int width = 540; // portrait phone shape
        int height = 960;
        bool vsync = true;
        bool hidden = false;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its GL context current; false (with a log line) on failure.
    bool Open(const Options& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    void SwapBuffers();
    // Size in window points (mouse coordinates) and in pixels (the GL framebuffer).
    void Size(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    SDL_Window* native() const { return window_; }
    // "GL_RENDERER" of the context, for logs and tests.
    std::string rendererName() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace heft
