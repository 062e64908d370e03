#pragma once
// The app: the engine with its always-present systems (input, preferences), the data
// directory and log file, an optional window, an optional automation script, and the loop.
//
// The app holds a lock on its data directory (DataDirLock) while it runs; when another running
// copy holds it, dataDirInUse() says so after one error line, and main stops (exit code 4)
// before anything reads or writes the folder.
//
// Start-up order (main.cpp): App app(options) → LoadScript() → the game installs itself →
// OpenWindow() (not headless) → presentation, physics and audio systems are added →
// Run(), which builds the persistent scene and hands the frames to the platform's host
// (AppHost.h): a loop on the desktop, the page's animation-frame callback in the browser.
//
// Headless frames advance by the fixed step as fast as the CPU allows; windowed frames by
// real time × --speed. The desktop host paces windowed frames (PaceFrame, FramePacer): vsync
// where the display gives it, else a cap at the display's refresh; in the browser the page's
// animation frames are the pace.

#include "engine/core/Engine.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"

#include <memory>
#include <optional>

namespace heft {

class Input;
class PrefStore;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Engine& engine() { return *engine_; }
    const AppOptions& options() const { return options_; }
    const std::string& dataDir() const { return dataDir_; }
    // True when another running copy of the game holds the data directory.
    bool dataDirInUse() const { return dataDirInUse_; }
    Input& input() { return *input_; }

    // Reads --script; false (after one error line) when it cannot be read or parsed: exit 2.
    bool LoadScript();
    // Opens the window; false (after a hint on how to run without a display) on failure.
    bool OpenWindow();
    bool hasWindow() const { return window_.isOpen(); }

    // Builds the persistent scene and runs frames until a quit; returns the exit code.
    int Run();
    // One frame of the loop; false once the app should stop.
    bool Frame();
    // Waits, after a windowed frame, until the next may begin (nothing headless or while vsync
    // paces the loop); the desktop host calls it between frames.
    void PaceFrame();
    // Whether PaceFrame holds frames back to the display's refresh.
    bool capping() const { return pacer_ && pacer_->capping(); }
    // OnApplicationQuit to the game and the engine's systems (once; Run does it at the end).
    void Shutdown();
    // Pauses the game when it goes to the background (the window is hidden) and resumes it.
    void SetPaused(bool paused);

private:
    void PumpEvents();
    void SaveScreenshot();

    AppOptions options_;
    std::string dataDir_;
    DataDirLock dataDirLock_;
    bool dataDirInUse_ = false;
    std::unique_ptr<Engine> engine_;
    Input* input_ = nullptr;
    PrefStore* prefs_ = nullptr;
    Window window_;
    std::optional<FramePacer> pacer_; // windowed runs only
    std::optional<AutomationDriver> driver_;
    double lastSeconds_ = 0;
    bool paused_ = false;
    bool stopped_ = false;
};

} // namespace heft
