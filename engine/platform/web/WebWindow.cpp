// The browser's window: the page's canvas (#canvas) with a WebGL2 context. The page lays the
// canvas out with CSS (full screen, portrait); its pixels follow that size times the device's
// pixel ratio, checked again whenever the browser window changes size or turns. Touches and
// the mouse arrive from html5.h as pointer events (one source per finger, the mouse as 0);
// the default actions of those events (scrolling, zooming, the emulated mouse) are cancelled.

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/web/AudioUnlock.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>
#include <vector>

namespace heft {

namespace {
constexpr const char* kCanvas = "#canvas";
} // namespace

struct Window::Native {
    enum class Kind { Down, Move, Up };
    struct Pointer {
        Kind kind;
        double x, y; // CSS pixels from the canvas's top-left
        long long source;
    };

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::vector<Pointer> pointers; // arrived since the last PollEvents
    bool mouseDown = false;
    bool layoutChanged = true;
    double cssWidth = 0, cssHeight = 0;
    int width = 0, height = 0; // pixels
    float maxPixelRatio = 0;   // device pixels a CSS pixel at most; 0: the device's

    void FitCanvas();
    void Queue(const EmscriptenTouchEvent& event, Kind kind);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
    static EM_BOOL OnTurn(int type, const EmscriptenOrientationChangeEvent* event, void* self);
};

void Window::Native::FitCanvas() {
    layoutChanged = false;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double device = emscripten_get_device_pixel_ratio();
    const double ratio = maxPixelRatio > 0 ? std::min(device, double(maxPixelRatio)) : device;
    const int w = std::max(1, int(std::lround(cssWidth * ratio)));
    const int h = std::max(1, int(std::lround(cssHeight * ratio)));
    if (w == width && h == height) return;
    width = w;
    height = h;
    emscripten_set_canvas_element_size(kCanvas, width, height);
}

void Window::Native::Queue(const EmscriptenTouchEvent& event, Kind kind) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& t = event.touches[i];
        if (t.isChanged)
            pointers.push_back(
                {kind, double(t.targetX), double(t.targetY), static_cast<long long>(t.identifier) + 1});
    }
}

EM_BOOL Window::Native::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& native = *static_cast<Native*>(self);
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        native.Queue(*event, Kind::Down);
        break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        native.Queue(*event, Kind::Move);
        break;
    default: // end and cancel; the end of a touch is where browsers let audio start
        native.Queue(*event, Kind::Up);
        UnlockAudio();
        break;
    }
    return EM_TRUE;
}

EM_BOOL Window::Native::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& native = *static_cast<Native*>(self);
    const double x = double(event->targetX), y = double(event->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (event->button != 0) return EM_FALSE;
        native.mouseDown = true;
        native.pointers.push_back({Kind::Down, x, y, 0});
        UnlockAudio();
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        native.pointers.push_back({Kind::Move, x, y, 0});
        break;
    default: // up, or the mouse left the canvas while pressed
        if (!native.mouseDown || (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button != 0)) return EM_FALSE;
        native.mouseDown = false;
        native.pointers.push_back({Kind::Up, x, y, 0});
        break;
    }
    return EM_TRUE;
}

EM_BOOL Window::Native::OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<Native*>(self)->layoutChanged = true;
    return EM_FALSE;
}

EM_BOOL Window::Native::OnTurn(int, const EmscriptenOrientationChangeEvent*, void* self) {
    static_cast<Native*>(self)->layoutChanged = true;
    return EM_FALSE;
}

Window::Window() : native_(std::make_unique<Native>()) {}

Window::~Window() {
    Close();
}

bool Window::isOpen() const {
    return native_->context != 0;
}

bool Window::Open(const Options& options) {
    (void)options; // the page sets the title and the size
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    native_->context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (native_->context <= 0) {
        error_ = fmt::format("cannot create a WebGL2 context on the page's canvas (error {})",
                             int(native_->context));
        native_->context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(native_->context);
    native_->FitCanvas();

    Native* self = native_.get();
    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, Native::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, Native::OnTouch);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, Native::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, Native::OnTouch);
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, Native::OnMouse);
    emscripten_set_mousemove_callback(kCanvas, self, EM_TRUE, Native::OnMouse);
    emscripten_set_mouseup_callback(kCanvas, self, EM_TRUE, Native::OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, self, EM_TRUE, Native::OnMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, Native::OnResize);
    emscripten_set_orientationchange_callback(self, EM_FALSE, Native::OnTurn);
    return true;
}

void Window::Close() {
    if (!isOpen()) return;
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(native_->context);
    native_->context = 0;
}

void Window::SwapBuffers() {
    // The browser shows the frame when the animation-frame callback returns.
}

void Window::Size(int& width, int& height) const {
    width = int(std::lround(native_->cssWidth));
    height = int(std::lround(native_->cssHeight));
}

void Window::DrawableSize(int& width, int& height) const {
    width = native_->width;
    height = native_->height;
}

std::string Window::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

WindowEvents Window::PollEvents(Input& input) {
    Native& n = *native_;
    if (n.layoutChanged) n.FitCanvas();
    const double sx = n.cssWidth > 0 ? n.width / n.cssWidth : 1.0;
    const double sy = n.cssHeight > 0 ? n.height / n.cssHeight : 1.0;
    for (const Native::Pointer& p : n.pointers) {
        const Vec2 screen(float(p.x * sx), float(n.height - p.y * sy));
        switch (p.kind) {
        case Native::Kind::Down:
            input.QueueDown(screen, p.source);
            break;
        case Native::Kind::Move:
            input.QueueMove(screen, p.source);
            break;
        case Native::Kind::Up:
            input.QueueUp(screen, p.source);
            break;
        }
    }
    n.pointers.clear();
    return {}; // a page has no quit, screenshot or recording key; BrowserHost follows its visibility
}

double Window::Seconds() const {
    return emscripten_get_now() / 1000.0;
}

bool Window::vsync() const {
    return true; // the page's animation frames come at the display's refresh
}

double Window::refreshRate() const {
    return 0; // the page does not say
}

void Window::LimitPixelRatio(float ratio) {
    if (ratio == native_->maxPixelRatio) return;
    native_->maxPixelRatio = ratio;
    native_->layoutChanged = true;
}

} // namespace heft
