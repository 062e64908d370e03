/*
 * Carries a run from its settings to its end. The constructor settles the data directory, its
 * lock, the log and the engine; a script, a window and a recording or replay are attached next,
 * and Run makes the input drivers and hands the frames to the host. In a frame the replayer,
 * script and chaos act first, then the engine steps, the recorder and replayer take note, and the
 * window draws. Reasons to stop become quit requests on the engine, which Frame checks before and
 * after the step. Finish reports on the run while the engine's systems have not yet been told to
 * quit.
 */
#include "engine/platform/App.h"

#include "engine/core/AutomationServices.h"
#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/PrintLine.h"
#include "engine/core/TextExcerpt.h"
#include "engine/input/Input.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/BuildId.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/RunRecorder.h"
#include "engine/platform/RunReplayer.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderQuality.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/core.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace heft {

namespace {
// The data directory: the one asked for, else under $XDG_DATA_HOME or ~/.local/share; made if
// missing.
std::string ResolveDataDir(const std::string& chosen) {
    namespace fs = std::filesystem;
    fs::path dir;
    // The first source that is set wins, and an environment variable that is set but empty counts
    // as unset. With XDG_DATA_HOME=/data the result is /data/heft; the last fallback is relative
    // to the working directory.
    if (!chosen.empty()) {
        dir = chosen;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "heft";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local/share/heft";
    } else {
        dir = "heft-data";
    }
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is no error. On failure the path is returned all the same.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the data directory {}: {}", dir.string(), ec.message());
    return dir.string();
}

// Rounds to the nearest whole microsecond, so 0.0166667 s becomes 16667 and frame steps can be
// subtracted and recorded as integers.
std::int64_t Microseconds(double seconds) {
    return std::llround(seconds * 1e6);
}
} // namespace

App::App(AppSettings settings) : settings_(std::move(settings)) {
    // The order matters: the directory has to exist before it can be locked, and the lock has to
    // be held before the log file is opened inside it.
    dataDir_ = ResolveDataDir(settings_.dataDir);
    std::string lockError;
    dataDirInUse_ = !dataDirLock_.Acquire(dataDir_, lockError);
    if (dataDirInUse_) Log::Error("{}", lockError); // and nothing in the folder is touched
    if (!dataDirInUse_ && !Log::OpenFile(dataDir_ + "/heft.log"))
        Log::Error("cannot write the log file in {}", dataDir_);
    Engine::Options engineOptions;
    engineOptions.seed = settings_.seed;
    engine_ = std::make_unique<Engine>(engineOptions);
    // The headless size stands until OpenWindow or Replay puts another in its place.
    engine_->screen = Screen{settings_.headlessWidth, settings_.headlessHeight};
}

// Shutdown needs the engine alive, and the driver holds references to the engine and its Input, so
// it goes before them. The engine is destroyed while the window is still open, and the log closes
// last so that lines from these steps can reach it.
App::~App() {
    Shutdown();
    driver_.reset();
    engine_.reset();
    window_.Close();
    Log::CloseFile();
}

bool App::LoadScript() {
    // Having no script counts as success; script_ stays empty and Run then makes no driver.
    if (settings_.script.empty()) return true;
    const bool fromStdin = settings_.script == "-";
    const FileText file =
        fromStdin ? FileText::ReadDescriptor(STDIN_FILENO, AutomationScript::kFileLimit)
                  : FileText::Read(settings_.script, AutomationScript::kFileLimit, FileText::Pipes::Allowed);
    if (!file.ok()) {
        Log::Error("cannot read the script {}: {}",
                   fromStdin ? "on standard input" : Excerpt(settings_.script, 120),
                   file.status == FileText::Status::Missing ? "there is no such file" : file.problem);
        return false;
    }
    std::istringstream in(file.text);
    std::string error;
    script_ = AutomationScript::Parse(in, error);
    if (!script_) {
        // The message is passed as an argument, not as the format, because braces quoted from the
        // script would otherwise be read as placeholders.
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
        Log::Error("no window could be opened: {}. Run `heft --headless` for a run without one, or start it "
                   "under xvfb-run, or with SDL_VIDEODRIVER=offscreen for offscreen rendering",
                   window_.error());
        return false;
    }
    // The engine lays out for the drawable's pixels, which can differ from the size asked for on a
    // high-density display.
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    engine_->screen = Screen{w, h};
    // The pacer is made here and nowhere else, so a headless run has none and PaceFrame returns at
    // once.
    pacer_.emplace(window_.refreshRate(), window_.vsync());
    Log::Info("window {}x{}, {}, {}", w, h, window_.rendererName(),
              window_.vsync() ? "vsync" : fmt::format("frames capped at {:.0f} Hz", 1.0 / pacer_->period()));
    return true;
}

void App::Record(std::uint64_t contentDigest, std::vector<std::pair<std::string, std::string>> launch) {
    if (settings_.recordPath.empty() && !settings_.recordAlways) return;
    RecordingHeader header;
    header.buildId = BuildId();
    header.contentDigest = contentDigest;
    header.seed = settings_.seed;
    // Tells a replay which steps to use: those recorded frame by frame, or the fixed one in
    // fixedDt.
    header.stepped = hasWindow();
    header.fixedDt = settings_.fixedDt;
    header.speed = settings_.speed;
    // The canvas is the engine's current screen, so the window has to be open by now. Later size
    // changes are noted by FollowDrawableSize.
    header.canvasWidth = engine_->screen.width;
    header.canvasHeight = engine_->screen.height;
    if (const auto* ads = engine_->GetSystem<LocalAdNetwork>()) header.adFill = ads->fill();
    if (const auto* network = engine_->GetSystem<NetworkReachability>()) header.offline = network->forced();
    header.launch = std::move(launch);
    // The profile is the text as it was loaded, which lets a replay start from the same
    // preferences.
    if (const auto* prefs = engine_->GetSystem<PrefStore>()) header.profile = prefs->loadedText();
    recorder_ = &engine_->AddSystem<RunRecorder>(std::move(header), settings_.recordPath, dataDir_);
}

void App::Replay(Recording recording, const std::string& path) {
    // This refers into recording, so moving the recording into the replayer has to stay the last
    // step.
    const RecordingHeader& header = recording.header;
    engine_->screen = Screen{header.canvasWidth, header.canvasHeight};
    if (auto* prefs = engine_->GetSystem<PrefStore>()) prefs->LoadText(header.profile);
    if (hasWindow()) {
        int w = 0, h = 0;
        window_.DrawableSize(w, h);
        // A mismatch is only logged, since Frame does not follow the window's size during a
        // replay.
        if (w != header.canvasWidth || h != header.canvasHeight)
            Log::Info("the window draws {}x{} pixels; the replay plays on the recording's {}x{}", w, h,
                      header.canvasWidth, header.canvasHeight);
    }
    Log::Info("replaying {}: {} frames, seed {}, {}x{}, {}", path, recording.lastFrame, header.seed,
              header.canvasWidth, header.canvasHeight,
              header.stepped ? std::string("the recorded frame steps")
                             : fmt::format("a fixed step of {} s", header.fixedDt));
    replayer_ = &engine_->AddSystem<RunReplayer>(std::move(recording), path);
}

std::string App::SaveRecordingSoFar() {
    if (!recorder_) {
        Log::Error("no recording to save: {}",
                   replayer_ ? "this run replays one" : "this run keeps none (run it with --record FILE)");
        return {};
    }
    const std::string path = recorder_->Save("recording");
    if (!path.empty())
        Log::Info("the recording of the run so far (frame {}) is saved to {}", engine_->time.frameCount,
                  path);
    return path;
}

int App::Run() {
    if (script_) {
        Input* input = engine_->GetSystem<Input>();
        if (!input) {
            Log::Error("the script cannot run: the engine has no input system");
            return 2;
        }
        driver_.emplace(*engine_, *input, std::move(*script_));
        // Moving the script out leaves the optional engaged, so it is emptied explicitly.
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
    // The clock is read after the persistent scene is built, so the time that took is not counted
    // into the first frame's step.
    lastMicros_ = Microseconds(window_.Seconds());
    HostFrames(*this);
    Finish();
    return engine_->exitCode();
}

void App::Finish() {
    if (finished_) return;
    // Set before the work, so a second call reports and writes nothing again.
    finished_ = true;
    if (chaos_) {
        const ChaosDriver::Sent& sent = chaos_->sent();
        Log::Info(
            "chaos: {} events sent by frame {} ({} taps, {} presses, {} drags, {} releases; {} on controls)",
            sent.total(), engine_->time.frameCount, sent.taps, sent.presses, sent.drags, sent.releases,
            sent.onControls);
    }
    EndRecording();
    JudgeReplay();
    // A headless bot run ends with one dump of where it got to, and so do the runs that record
    // or replay, the second ending where the first did.
    if ((settings_.dumpAtExit && !hasWindow()) || !settings_.recordPath.empty() || replayer_)
        PrintLine(stdout, engine_->Dump().dump());
    // Comes last so that the recording, the verdict and the dump describe the game before its quit
    // handlers have run.
    Shutdown();
}

void App::EndRecording() {
    // A recording kept without --record has no file name and is not written here. The size is
    // rounded up to whole KB: 2049 bytes print as 3.
    if (recorder_ && !recorder_->file().empty() && recorder_->SaveTo(recorder_->file()))
        Log::Info("the run's recording ({} frames, {} KB) is saved to {}", engine_->time.frameCount,
                  (recorder_->bodySize() + 1023) / 1024, recorder_->file());
}

void App::JudgeReplay() {
    if (!replayer_) return;
    const Recording& recorded = replayer_->recording();
    // Stopping early counts as a difference even when the frames played so far matched: ending at
    // frame 590 of 600 reports 10 missing.
    if (engine_->time.frameCount < recorded.lastFrame)
        replayer_->Differs(fmt::format("it stopped {} frames before the recording's last ({})",
                                       recorded.lastFrame - engine_->time.frameCount, recorded.lastFrame));
    else if (!replayer_->differed())
        Log::Info("replay: {} frames played as recorded", recorded.lastFrame);
    // A different exit code is logged but not passed to Differs.
    if (engine_->exitCode() != recorded.exitCode)
        Log::Info("replay: the recorded run ended with exit code {}, the replay with {}", recorded.exitCode,
                  engine_->exitCode());
}

void App::Shutdown() {
    if (stopped_ || !engine_) return;
    // Marked before Quit runs, so the destructor's call after Finish does nothing.
    stopped_ = true;
    engine_->Quit();
}

bool App::Frame() {
    if (replayer_) {
        replayer_->BeforeFrame();
        // The check below sees this request in the same call, so no frame is played beyond the
        // recording.
        if (replayer_->finished()) engine_->RequestQuit(0);
    }
    if (driver_) driver_->BeforeFrame();
    if (chaos_) chaos_->BeforeFrame();
    // A quit asked for by the steps above ends the run without another engine frame. One that
    // arrives from the window below still lets its frame run and takes effect at the return.
    if (engine_->quitRequested()) return false;

    if (hasWindow()) {
        PumpEvents();
        if (!replayer_) FollowDrawableSize();
    }
    engine_->Frame(NextStep());
    if (recorder_) recorder_->AfterFrame();
    if (replayer_) replayer_->AfterFrame();
    if (hasWindow()) {
        engine_->Render();
        window_.SwapBuffers();
    }
    if (frameObserver_) frameObserver_();
    if (settings_.firstFrameProbe && engine_->time.frameCount == 1) {
        PrintLine(stdout, "first frame");
        engine_->RequestQuit(0);
    }

    // The small slack lets a sum of steps that falls short by rounding count as reached. The test
    // is for a limit being present, so a limit of 0 quits after the first frame.
    if (settings_.seconds && engine_->time.time + 1e-9 >= *settings_.seconds) engine_->RequestQuit(0);
    // A headless run ends with its script; a windowed one stays open for the player.
    if (driver_ && driver_->finished() && !hasWindow() && settings_.endWithScript) engine_->RequestQuit(0);
    if (chaos_ && chaos_->finished() && !hasWindow()) engine_->RequestQuit(0);
    return !engine_->quitRequested();
}

double App::NextStep() {
    if (!hasWindow()) return replayer_ ? replayer_->StepSeconds() : settings_.fixedDt;
    const std::int64_t now = Microseconds(window_.Seconds());
    // A clock that reads earlier than last time gives a step of 0; without the clamp the
    // conversion to unsigned would make it enormous. From 1000000 to 1016667 the step is 16667.
    const auto step = static_cast<std::uint64_t>(std::max<std::int64_t>(now - lastMicros_, 0));
    lastMicros_ = now;
    ReportFrameInterval(static_cast<double>(step) * 1e-6); // the device's own pace, replayed or not
    if (replayer_) return replayer_->StepSeconds();
    // The recorder gets the raw microseconds, before speed is applied; the speed itself is in the
    // recording's header.
    if (recorder_) recorder_->NoteStep(step);
    return StepSeconds(step, settings_.speed);
}

void App::FollowDrawableSize() {
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    // Only a real change goes further, so the recording does not gain an entry per frame.
    if (w == engine_->screen.width && h == engine_->screen.height) return;
    engine_->screen = Screen{w, h};
    if (recorder_) recorder_->NoteScreen(w, h);
}

void App::ReportFrameInterval(double seconds) {
    auto* quality = engine_->GetSystem<RenderQuality>();
    if (!quality) return;
    quality->SetPeriod(pacer_ ? pacer_->period() : 1.0 / FramePacer::kUnknownRefresh);
    quality->ReportFrame(seconds);
    // If the limit alters the drawable's size, FollowDrawableSize picks that up on the next frame.
    window_.LimitPixelRatio(quality->current().maxPixelRatio);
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
    // Pointer events go straight into the Input; the returned flags carry what the app itself must
    // act on.
    const WindowEvents events = window_.PollEvents(*input);
    if (events.screenshot) SaveScreenshot();
    if (events.saveRecording) SaveRecordingSoFar();
    if (events.quit) engine_->RequestQuit(0);
    // The pause is optional: no value leaves the state alone, while false resumes the game.
    if (events.pause) SetPaused(*events.pause);
}

void App::SetPaused(bool paused) {
    // A replay pauses where the recorded run did, not where its own window does.
    if (replayer_ || paused == paused_) return;
    paused_ = paused;
    if (recorder_) recorder_->NotePause(paused);
    engine_->Pause(paused);
}

void App::SaveScreenshot() {
    // Named by frame, so a shot at frame 120 is screenshot-120.png, and another in the same frame
    // uses the same path.
    const std::string path = fmt::format("{}/screenshot-{}.png", dataDir_, engine_->time.frameCount);
    ScreenCapture* capture = engine_->GetSystem<ScreenCapture>();
    if (!capture)
        Log::Error("no renderer to take a screenshot");
    else if (capture->Screenshot(path))
        Log::Info("screenshot saved to {}", path);
}

} // namespace heft
