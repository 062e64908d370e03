#include "engine/platform/App.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AppHost.h"
#include "engine/prefs/PrefStore.h"

#include <chrono>
#include <fmt/core.h>
#include <fstream>
#include <iostream>
#include <thread>

namespace heft {

namespace {
constexpr int kHeadlessWidth = 1080; // headless runs see the reference portrait canvas
constexpr int kHeadlessHeight = 1920;
} // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    dataDir_ = options_.ResolveDataDir();
    std::string lockError;
    dataDirInUse_ = !dataDirLock_.Acquire(dataDir_, lockError);
    if (dataDirInUse_) Log::Error("{}", lockError); // and nothing in the folder is touched
    if (!dataDirInUse_ && !Log::OpenFile(dataDir_ + "/heft.log"))
        Log::Error("cannot write the log file in {}", dataDir_);
    Engine::Options engineOptions;
    engineOptions.seed = options_.seed;
    engine_ = std::make_unique<Engine>(engineOptions);
    engine_->screen = Screen{kHeadlessWidth, kHeadlessHeight};
    input_ = &engine_->AddSystem<Input>();
    prefs_ = &engine_->AddSystem<PrefStore>(dataDirInUse_ ? std::string() : dataDir_);
}

App::~App() {
    Shutdown();
    driver_.reset();
    engine_.reset();
    window_.Close();
    Log::CloseFile();
}

bool App::LoadScript() {
    if (options_.script.empty()) return true;
    std::string error;
    std::optional<AutomationScript> script;
    if (options_.script == "-") {
        script = AutomationScript::Parse(std::cin, error);
    } else {
        std::ifstream in(options_.script);
        if (!in) {
            Log::Error("cannot read the script {}", options_.script);
            return false;
        }
        script = AutomationScript::Parse(in, error);
    }
    if (!script) {
        Log::Error("{}", error);
        return false;
    }
    driver_.emplace(*engine_, *input_, std::move(*script));
    return true;
}

bool App::OpenWindow() {
    if (!window_.Open(Window::Options{})) {
        Log::Error(
            "no window could be opened. Run `heft --headless` for a run without one, or start it under "
            "xvfb-run, or with SDL_VIDEODRIVER=offscreen for offscreen rendering");
        return false;
    }
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    engine_->screen = Screen{w, h};
    pacer_.emplace(window_.refreshRate(), window_.vsync());
    Log::Info("window {}x{}, {}, {}", w, h, window_.rendererName(),
              window_.vsync() ? "vsync" : fmt::format("frames capped at {:.0f} Hz", 1.0 / pacer_->period()));
    return true;
}

int App::Run() {
    engine_->scenes.BuildPersistent();
    lastSeconds_ = window_.Seconds();
    HostFrames(*this);
    // A headless bot run ends with one dump of where it got to.
    if (options_.autoplay && !hasWindow()) fmt::print("{}\n", engine_->Dump().dump());
    Shutdown();
    return engine_->exitCode();
}

void App::Shutdown() {
    if (stopped_ || !engine_) return;
    stopped_ = true;
    engine_->Quit();
}

bool App::Frame() {
    if (driver_) driver_->BeforeFrame();
    if (engine_->quitRequested()) return false;

    double dt = options_.fixedDt;
    if (hasWindow()) {
        PumpEvents();
        const double now = window_.Seconds();
        dt = (now - lastSeconds_) * options_.speed;
        lastSeconds_ = now;
        int w = 0, h = 0;
        window_.DrawableSize(w, h);
        engine_->screen = Screen{w, h};
    }
    engine_->Frame(dt);
    if (hasWindow()) {
        engine_->Render();
        window_.SwapBuffers();
    }

    if (options_.seconds && engine_->time.time + 1e-9 >= *options_.seconds) engine_->RequestQuit(0);
    // A headless run ends with its script; a windowed one stays open for the player.
    if (driver_ && driver_->finished() && !hasWindow() && !options_.autoplay) engine_->RequestQuit(0);
    return !engine_->quitRequested();
}

void App::PaceFrame() {
    if (!pacer_) return;
    const double wait = pacer_->NextWait(window_.Seconds());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void App::PumpEvents() {
    const WindowEvents events = window_.PollEvents(*input_);
    if (events.screenshot) SaveScreenshot();
    if (events.quit) engine_->RequestQuit(0);
    if (events.pause) SetPaused(*events.pause);
}

void App::SetPaused(bool paused) {
    if (paused != paused_) engine_->Pause(paused_ = paused);
}

void App::SaveScreenshot() {
    const std::string path = fmt::format("{}/screenshot-{}.png", dataDir_, engine_->time.frameCount);
    for (System* s : engine_->Systems())
        if (s->Screenshot(path)) {
            Log::Info("screenshot saved to {}", path);
            return;
        }
    Log::Error("no renderer to take a screenshot");
}

} // namespace heft
