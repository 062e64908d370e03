#pragma once
// The app: the engine, the data directory and log file, an optional window, an optional
// automation script, and the loop.
//
// The app holds a lock on its data directory (DataDirLock) while it runs; when another running
// copy holds it, dataDirInUse() says so after one error line, and main stops (exit code 4)
// before anything reads or writes the folder.
//
// Start-up order (app/main.cpp): App app(settings) → LoadScript() → the game's content is
// loaded → OpenWindow() (not headless) → the systems are installed (app/SystemTable.cpp) and the
// game registers its scenes → Run(), which builds the persistent scene and hands the frames to
// the platform's host (AppHost.h): a loop on the desktop, the page's animation-frame callback in
// the browser.
//
// Headless frames advance by the fixed step as fast as the CPU allows; windowed frames by
// real time × --speed. The desktop host paces windowed frames (PaceFrame, FramePacer): vsync
// where the display gives it, else a cap at the display's refresh; in the browser the page's
// animation frames are the pace.

#include "engine/core/Engine.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/ChaosDriver.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace heft {

// What the loop takes from the command line.
struct AppSettings {
    bool headless = false;
    std::string dataDir; // empty: $XDG_DATA_HOME/heft (or ~/.local/share/heft)
    std::uint64_t seed = 1;
    std::string script;            // file of JSON-lines commands, "-" for stdin, empty for none
    float speed = 1.0f;            // windowed: game runs this many times faster than real time
    float fixedDt = 1.0f / 60.0f;  // headless frame step, seconds
    std::optional<double> seconds; // quit after this many seconds of game time
    bool endWithScript = true;     // a headless run ends when its script does
    bool dumpAtExit = false;       // a headless run ends with one dump line on stdout
    ChaosDriver::Settings chaos;   // random touches (none when chaos.events is 0); the run ends after them
    int windowWidth = 540;         // the window's size, pixels (a portrait phone's shape)
    int windowHeight = 960;
    bool firstFrameProbe = false; // print "first frame" on stdout once the first frame is shown, and quit
};

class App {
public:
    explicit App(AppSettings settings);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Engine& engine() { return *engine_; }
    const AppSettings& settings() const { return settings_; }
    // The data directory in use (made if missing).
    const std::string& dataDir() const { return dataDir_; }
    // True when another running copy of the game holds the data directory.
    bool dataDirInUse() const { return dataDirInUse_; }

    // Reads --script; false (after one error line) when it cannot be read or parsed: exit 2.
    bool LoadScript();
    // Opens the window; false (after a hint on how to run without a display) on failure.
    bool OpenWindow();
    bool hasWindow() const { return window_.isOpen(); }

    // Starts the script and the chaos (on the engine's Input), builds the persistent scene and runs frames
    // until a quit; returns the exit code.
    int Run();
    // One frame of the loop; false once the app should stop.
    bool Frame();
    // Waits, after a windowed frame, until the next may begin (nothing headless or while vsync
    // paces the loop); the desktop host calls it between frames.
    void PaceFrame();
    // Whether PaceFrame holds frames back to the display's refresh.
    bool capping() const { return pacer_ && pacer_->capping(); }
    // Called after each frame is shown (benchmarks count them).
    void SetFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    // OnApplicationQuit to the game and the engine's systems (once; Run does it at the end).
    void Shutdown();
    // Pauses the game when it goes to the background (the window is hidden) and resumes it.
    void SetPaused(bool paused);

private:
    void PumpEvents();
    // Tells the render quality how long the last frame's interval was (real seconds).
    void ReportFrameInterval(double seconds);
    void SaveScreenshot();

    AppSettings settings_;
    std::string dataDir_;
    DataDirLock dataDirLock_;
    bool dataDirInUse_ = false;
    std::unique_ptr<Engine> engine_;
    Window window_;
    std::optional<FramePacer> pacer_; // windowed runs only
    std::function<void()> frameObserver_;
    std::optional<AutomationScript> script_; // read by LoadScript, run by the driver from Run()
    std::optional<AutomationDriver> driver_;
    std::optional<ChaosDriver> chaos_;
    double lastSeconds_ = 0;
    bool paused_ = false;
    bool stopped_ = false;
};

} // namespace heft
