/*
 * Plays a parsed script by turning its commands into queued input and changes to the engine's
 * systems. BeforeFrame runs commands in order until one needs a frame to pass, so dumps and
 * setting changes follow each other at once while input takes a frame apiece. A named tap is first
 * resolved to a canvas position, and a tap's lift waits for the next call. A command that cannot
 * be carried out may end the script with exit code 2.
 */
#include "engine/platform/AutomationDriver.h"

#include "engine/core/AutomationServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrintLine.h"
#include "engine/core/TextExcerpt.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/RunRecorder.h"

#include <fmt/format.h>

namespace heft {

namespace {
constexpr float kCanvasWidth = 1080.0f; // the portrait reference canvas
constexpr float kCanvasHeight = 1920.0f;
constexpr double kEpsilon = 1e-6;
} // namespace

AutomationDriver::AutomationDriver(Engine& engine, Input& input, AutomationScript script, std::FILE* out)
    : engine_(engine), input_(input), script_(std::move(script)), out_(out) {}

// Without a locator the canvas is stretched to the screen and y is flipped, as canvas y grows
// downwards and screen y upwards. On a 540x960 screen, canvas (540, 480) becomes (270, 720).
Vec2 AutomationDriver::CanvasToScreen(const Engine& engine, const Vec2& canvas) {
    if (const ControlLocator* locator = engine.GetSystem<ControlLocator>())
        return locator->CanvasToScreen(canvas);
    const Screen& screen = engine.screen;
    return Vec2(canvas.x * float(screen.width) / kCanvasWidth,
                float(screen.height) - canvas.y * float(screen.height) / kCanvasHeight);
}

void AutomationDriver::BeforeFrame() {
    // The lift goes out before the next command, so the press has had a frame of its own and the
    // two never share one.
    if (tapUpPending_) {
        input_.QueueUp(tapAt_);
        tapUpPending_ = false;
        return; // the lift takes this frame
    }
    while (next_ < script_.commands.size() && !engine_.quitRequested())
        if (!RunNext()) return;
}

void AutomationDriver::Fail(const ScriptCommand& c, const std::string& problem) {
    Log::Error("script line {}: {}", c.line, problem);
    engine_.RequestQuit(2);
    // Moving past the last command keeps the rest of the script from running.
    next_ = script_.commands.size();
}

bool AutomationDriver::RunTap(const ScriptCommand& c) {
    Vec2 canvas = c.canvas;
    // A name takes precedence over coordinates and is looked up once, when the command runs, so
    // the control must be shown by then; there is no retry.
    if (!c.target.empty()) {
        const ControlLocator* locator = engine_.GetSystem<ControlLocator>();
        const std::optional<Vec2> found = locator ? locator->LocateControl(c.target) : std::nullopt;
        if (!found) {
            Fail(c, fmt::format("no shown control is named \"{}\"", Excerpt(c.target, 80)));
            return false;
        }
        canvas = *found;
        if (auto* recorder = engine_.GetSystem<RunRecorder>()) recorder->NoteTap(c.target);
    }
    tapAt_ = CanvasToScreen(engine_, canvas);
    input_.QueueDown(tapAt_);
    tapUpPending_ = true;
    return false;
}

bool AutomationDriver::RunNext() {
    const ScriptCommand& c = script_.commands[next_];
    using Kind = ScriptCommand::Kind;
    // Waits are handled before next_ advances because the same command is visited again each frame
    // until its time is up.
    if (c.kind == Kind::Wait) {
        const double now = engine_.time.Now(c.realtime);
        // The end is fixed on the first visit; computing it again would push it ahead forever. A
        // wait of 0.5 s begun at 2.0 ends on the first frame whose clock reaches 2.5, give or take
        // kEpsilon.
        if (!waiting_) {
            waiting_ = true;
            waitUntil_ = now + c.seconds;
        }
        if (now + kEpsilon < waitUntil_) return false;
        waiting_ = false;
        ++next_;
        return true;
    }
    // Advanced before the command runs, so that the end position set by Fail is not changed
    // afterwards.
    ++next_;
    switch (c.kind) {
    case Kind::Tap:
        return RunTap(c);
    case Kind::Down:
        input_.QueueDown(CanvasToScreen(engine_, c.canvas));
        return false;
    case Kind::Move:
        input_.QueueMove(CanvasToScreen(engine_, c.canvas));
        return false;
    case Kind::Up:
        input_.QueueUp(CanvasToScreen(engine_, c.canvas));
        return false;
    case Kind::Dump:
        if (auto* recorder = engine_.GetSystem<RunRecorder>()) recorder->NoteDump();
        // Runs before the engine's frame, so it shows the state the previous frame left.
        PrintLine(out_, engine_.Dump().dump());
        return true;
    case Kind::Screenshot: {
        // The renderer reports a shot it could not write; a run without one is told how to get one.
        if (ScreenCapture* capture = engine_.GetSystem<ScreenCapture>())
            capture->Screenshot(c.path);
        else
            Log::Error("script line {}: no screenshot: this run has no renderer (run without --headless; "
                       "SDL_VIDEODRIVER=offscreen needs no display)",
                       c.line);
        return true;
    }
    case Kind::Network:
        if (auto* network = engine_.GetSystem<NetworkReachability>()) {
            network->SetOnline(c.online);
            if (auto* recorder = engine_.GetSystem<RunRecorder>()) recorder->NoteNetwork(c.online);
        } else
            Fail(c, "this run has no network reachability to change");
        return true;
    case Kind::Ads:
        if (auto* ads = engine_.GetSystem<LocalAdNetwork>()) {
            ads->SetFill(*AdFillFromName(c.mode));
            if (auto* recorder = engine_.GetSystem<RunRecorder>()) recorder->NoteAds(ads->fill());
        } else
            Fail(c, "this run has no local ad network");
        return true;
    case Kind::Quit:
        engine_.RequestQuit(0);
        // Ends BeforeFrame's loop, leaving later commands unrun.
        return false;
    case Kind::Wait:
        break;
    }
    return true;
}

} // namespace heft
