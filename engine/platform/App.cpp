#include "engine/platform/App.h"

#include "engine/core/AutomationServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AppHost.h"
#include "engine/render/RenderQuality.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <iostream>
#include <thread>

namespace heft {

namespace {
constexpr int kHeadlessWidth = 1080; // headless runs see the reference portrait canvas
constexpr int kHeadlessHeight = 1920;

// The data directory: the one asked for, else under $XDG_DATA_HOME or ~/.local/share; made if
// missing.
std::string ResolveDataDir(const std::string& chosen) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (!chosen.empty()) {
        dir = chosen;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "heft";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local/share/heft";
    } else {
        dir = "heft-data";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the data directory {}: {}", dir.string(), ec.message());
    return dir.string();
}
} // namespace

App::App(AppSettings settings) : settings_(std::move(settings)) {
    dataDir_ = ResolveDataDir(settings_.dataDir);
    std::string lockError;
    dataDirInUse_ = !dataDirLock_.Acquire(dataDir_, lockError);
    if (dataDirInUse_) Log::Error("{}", lockError); // and nothing in the folder is touched
    if (!dataDirInUse_ && !Log::OpenFile(dataDir_ + "/heft.log"))
        Log::Error("cannot write the log file in {}", dataDir_);
    Engine::Options engineOptions;
    engineOptions.seed = settings_.seed;
    engine_ = std::make_unique<Engine>(engineOptions);
    engine_->screen = Screen{kHeadlessWidth, kHeadlessHeight};
}

App::~App() {
    Shutdown();
    driver_.reset();
    engine_.reset();
    window_.Close();
    Log::CloseFile();
}

bool App::LoadScript() {
    if (settings_.script.empty()) return true;
    std::string error;
    if (settings_.script == "-") {
        script_ = AutomationScript::Parse(std::cin, error);
    } else {
        std::ifstream in(settings_.script);
        if (!in) {
            Log::Error("cannot read the script {}", settings_.script);
            return false;
        }
        script_ = AutomationScript::Parse(in, error);
    }
    if (!script_) {
        Log::Error("{}", error);
        return false;
    }
    return true;
}

bool App::OpenWindow() {
    Window::Options options;
    options.width = settings_.windowWidth;
    options.height = settings_.windowHeight;
    if (!window_.Open(options)) {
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
    if (script_) {
        Input* input = engine_->GetSystem<Input>();
        if (!input) {
            Log::Error("the script cannot run: the engine has no input system");
            return 2;
        }
        driver_.emplace(*engine_, *input, std::move(*script_));
        script_.reset();
    }
    if (settings_.chaos.events > 0) {
        Input* input = engine_->GetSystem<Input>();
        if (!input) {
            Log::Error("chaos cannot run: the engine has no input system");
            return 2;
        }
        chaos_.emplace(*engine_, *input, settings_.chaos);
    }
    engine_->scenes.BuildPersistent();
    lastSeconds_ = window_.Seconds();
    HostFrames(*this);
    if (chaos_) {
        const ChaosDriver::Sent& sent = chaos_->sent();
        Log::Info(
            "chaos: {} events sent by frame {} ({} taps, {} presses, {} drags, {} releases; {} on controls)",
            sent.total(), engine_->time.frameCount, sent.taps, sent.presses, sent.drags, sent.releases,
            sent.onControls);
    }
    // A headless bot run ends with one dump of where it got to.
    if (settings_.dumpAtExit && !hasWindow()) fmt::print("{}\n", engine_->Dump().dump());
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
    if (chaos_) chaos_->BeforeFrame();
    if (engine_->quitRequested()) return false;

    double dt = settings_.fixedDt;
    if (hasWindow()) {
        PumpEvents();
        const double now = window_.Seconds();
        dt = (now - lastSeconds_) * settings_.speed;
        ReportFrameInterval(now - lastSeconds_);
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
    if (frameObserver_) frameObserver_();
    if (settings_.firstFrameProbe && engine_->time.frameCount == 1) {
        fmt::print("first frame\n");
        std::fflush(stdout);
        engine_->RequestQuit(0);
    }

    if (settings_.seconds && engine_->time.time + 1e-9 >= *settings_.seconds) engine_->RequestQuit(0);
    // A headless run ends with its script; a windowed one stays open for the player.
    if (driver_ && driver_->finished() && !hasWindow() && settings_.endWithScript) engine_->RequestQuit(0);
    if (chaos_ && chaos_->finished() && !hasWindow()) engine_->RequestQuit(0);
    return !engine_->quitRequested();
}

void App::ReportFrameInterval(double seconds) {
    auto* quality = engine_->GetSystem<RenderQuality>();
    if (!quality) return;
    quality->SetPeriod(pacer_ ? pacer_->period() : 1.0 / FramePacer::kUnknownRefresh);
    quality->ReportFrame(seconds);
}

void App::PaceFrame() {
    if (!pacer_) return;
    const double wait = pacer_->NextWait(window_.Seconds());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void App::PumpEvents() {
    // The window hands pointer events to the engine's Input (every game run has one).
    Input* input = engine_->GetSystem<Input>();
    if (!input) return;
    const WindowEvents events = window_.PollEvents(*input);
    if (events.screenshot) SaveScreenshot();
    if (events.quit) engine_->RequestQuit(0);
    if (events.pause) SetPaused(*events.pause);
}

void App::SetPaused(bool paused) {
    if (paused != paused_) engine_->Pause(paused_ = paused);
}

void App::SaveScreenshot() {
    const std::string path = fmt::format("{}/screenshot-{}.png", dataDir_, engine_->time.frameCount);
    ScreenCapture* capture = engine_->GetSystem<ScreenCapture>();
    if (!capture)
        Log::Error("no renderer to take a screenshot");
    else if (capture->Screenshot(path))
        Log::Info("screenshot saved to {}", path);
}

} // namespace heft
