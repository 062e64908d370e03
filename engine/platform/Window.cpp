#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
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
} // namespace

bool Window::Open(const Options& options) {
    PinGlDriver();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("cannot start video: {}", SDL_GetError());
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
        Log::Error("cannot open a window: {}", SDL_GetError());
        return false;
    }
    native_->context = SDL_GL_CreateContext(window);
    if (!native_->context) {
        Log::Error("cannot create an OpenGL ES 3.0 context: {}", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, native_->context);
    const bool intervalSet = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    native_->vsync = options.vsync && intervalSet && driver != "offscreen" && driver != "dummy";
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

void Window::Close() {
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
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

} // namespace heft
