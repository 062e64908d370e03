#include "engine/platform/Window.h"

#include "engine/input/SdlInput.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <string>

namespace heft {

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
};

Window::Window() : native_(std::make_unique<Native>()) {}

Window::~Window() {
    Close();
}

bool Window::isOpen() const {
    return native_->window != nullptr;
}

namespace {
// Under the sanitizers, keep the GL driver's modules loaded for the life of the process: its
// one-off allocations are then reported with the module's name, which tests/lsan.supp
// matches, instead of an unknown module after the driver was unloaded.
void PinGlDriver() {
#ifdef HEFT_SANITIZE
    for (const char* name :
         {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0", DRI_DRIVER_DIR "/swrast_dri.so"})
        dlopen(name, RTLD_NOW | RTLD_NODELETE);
#endif
}

// SDL's drivers without a display, which it falls back on when no other opens.
bool Headless(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

// Whether the environment names a display, or a video driver (SDL_VIDEODRIVER=kmsdrm for a
// console, offscreen for screenshots).
bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = SDL_getenv(name); value && *value) return true;
    return false;
}

// Whether the video driver SDL started shows its windows to someone: a real display's, or the
// offscreen one when SDL_VIDEODRIVER names it (screenshots without a display).
bool HasDisplay() {
    const char* current = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !Headless(current ? current : "") || (asked && Headless(asked));
}
} // namespace

bool Window::Open(const Options& options) {
    // Asked before SDL starts: its probes of a display that is not there print lines of their
    // own (Wayland's "XDG_RUNTIME_DIR is invalid").
    if (!DisplayNamed()) {
        error_ = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    PinGlDriver();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = fmt::format("cannot start video: {}", SDL_GetError());
        return false;
    }
    if (!HasDisplay()) {
        error_ = "there is no display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit(); // and what the start left behind
        return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // touches arrive as touches, not as a mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window*& window = native_->window;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) {
        error_ = fmt::format("cannot open a window: {}", SDL_GetError());
        return false;
    }
    native_->context = SDL_GL_CreateContext(window);
    if (!native_->context) {
        error_ = fmt::format("cannot create an OpenGL ES 3.0 context: {}", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, native_->context);
    const bool intervalSet = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    native_->vsync = options.vsync && intervalSet && !Headless(driver);
    return true;
}

bool Window::vsync() const {
    return native_->window && native_->vsync;
}

double Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (!native_->window || SDL_GetWindowDisplayMode(native_->window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::LimitPixelRatio(float) {} // SDL gives the drawable size the window has

void Window::Close() {
    // Noted before the handles are cleared, so a second Close, such as the destructor's after an
    // explicit one, does not call SDL_Quit again. SDL_Quit ends every SDL subsystem, not just
    // video.
    const bool wasOpen = isOpen();
    if (native_->context) SDL_GL_DeleteContext(native_->context);
    if (native_->window) SDL_DestroyWindow(native_->window);
    native_->context = nullptr;
    native_->window = nullptr;
    if (wasOpen && SDL_WasInit(0)) SDL_Quit();
}

void Window::SwapBuffers() {
    if (native_->window) SDL_GL_SwapWindow(native_->window);
}

void Window::Size(int& width, int& height) const {
    width = height = 0;
    if (native_->window) SDL_GetWindowSize(native_->window, &width, &height);
}

void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (native_->window) SDL_GL_GetDrawableSize(native_->window, &width, &height);
}

std::string Window::rendererName() const {
    // glGetString gives null when no context is current, hence the empty name.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

WindowEvents Window::PollEvents(Input& input) {
    WindowEvents events;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    Size(ww, wh);
    DrawableSize(dw, dh);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F12) events.screenshot = true;
            if (event.key.keysym.sym == SDLK_F9) events.saveRecording = true;
            if (event.key.keysym.sym == SDLK_ESCAPE) events.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) events.pause = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) events.pause = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            events.pause = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events.pause = false;
            break;
        default:
            FeedSdlEvent(input, event, ww, wh, dw, dh);
            break;
        }
    }
    return events;
}

double Window::Seconds() const {
    // Ticks over ticks per second: 3,000,000 at 1,000,000 a second is 3.0.
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

} // namespace heft
