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
// game registers its scenes → Record() or Replay() → Run(), which builds the persistent scene
// and hands the frames to the platform's host (AppHost.h): a loop on the desktop, the page's
// animation-frame callback in the browser.
//
// Headless frames advance by the fixed step as fast as the CPU allows; windowed frames by
// real time × --speed (the window's clock read to the microsecond). The desktop host paces
// windowed frames (PaceFrame, FramePacer): vsync where the display gives it, else a cap at the
// display's refresh; in the browser the page's animation frames are the pace.
//
// Recording (RunRecorder): with --record FILE, in a desktop window (F9 saves the run so far) and
// with --invariants (a broken one saves it), the run keeps its recording; --record writes it
// whole at the end. A replay (RunReplayer) takes its frames' steps, inputs, pauses and sizes
// from the recording and ignores the window's own; it stops after the recording's last frame.
// Runs that record or replay end with one dump line on stdout, as the recorded run's replay does.

#include "engine/core/Engine.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/ChaosDriver.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Recording.h"
#include "engine/platform/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    std::string recordPath; // --record FILE: the whole run is written there at its end
    // Keep a recording without --record: a desktop window's (F9 saves it), --invariants' (a
    // broken one saves it).
    bool recordAlways = false;
    bool firstFrameProbe = false; // print "first frame" on stdout once the first frame is shown, and quit
    // The screen a headless run lays out for, pixels: the reference portrait canvas unless a
    // size is asked for (a phone's shape to test, the same in the window's pixels).
    int headlessWidth = 1080;
    int headlessHeight = 1920;
};

class RunRecorder;
class RunReplayer;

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

    // Keeps the run's recording (when the settings ask for one), naming the game's content and
    // launch options; after the systems are installed, before Run.
    void Record(std::uint64_t contentDigest, std::vector<std::pair<std::string, std::string>> launch);
    // Replays `recording` (read from `path`) instead of taking the window's input: its profile
    // goes into the preference store (kept in memory), its canvas becomes the screen; after the
    // systems are installed, before Run.
    void Replay(Recording recording, const std::string& path);
    // Writes the recording of the run so far to --record's FILE or into the data directory and
    // returns the path, after a log line naming it; empty when the run keeps none.
    std::string SaveRecordingSoFar();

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
    // The run's end, once, after its last frame: the chaos sent, the recording written, the
    // replay's verdict and the final dump when the run prints one, then Shutdown. Run ends with it
    // on the desktop; the browser's host when its frames stop.
    void Finish();
    // Called after each frame is shown (benchmarks count them).
    void SetFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    // OnApplicationQuit to the game and the engine's systems (once).
    void Shutdown();
    // Pauses the game when it goes to the background (the window is hidden) and resumes it.
    void SetPaused(bool paused);

private:
    void PumpEvents();
    // The coming frame's step, seconds: the fixed one, the window's clock or the replay's.
    double NextStep();
    void FollowDrawableSize();
    // Tells the render quality how long the last frame's interval was (real seconds).
    void ReportFrameInterval(double seconds);
    void SaveScreenshot();
    // Writes --record's FILE.
    void EndRecording();
    // Says whether the replay played the recorded run to its end.
    void JudgeReplay();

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
    RunRecorder* recorder_ = nullptr; // systems of the engine, when the run records or replays
    RunReplayer* replayer_ = nullptr;
    std::int64_t lastMicros_ = 0; // the window's clock at the last frame
    bool paused_ = false;
    bool finished_ = false;
    bool stopped_ = false;
};

} // namespace heft
