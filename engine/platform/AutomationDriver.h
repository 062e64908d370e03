#pragma once
// Runs an AutomationScript against the running engine, one step before each frame: input
// commands queue pointer events (each takes one frame; a tap is down, then up a frame
// later), waits hold the script, dumps print one JSON line to stdout, screenshots ask the
// engine's ScreenCapture, taps on a control by name its ControlLocator, and the network and ads
// commands set the NetworkReachability and the LocalAdNetwork's fill. What reaches the game is noted
// by the run's recorder, when it keeps one (the pointer events on their way through Input). A
// script error at run time
// (a tap on a control that is not shown, a command for a system the run lacks) stops the run
// with exit code 2.

#include "engine/platform/AutomationScript.h"

#include <cstdio>

namespace heft {

class Engine;
class Input;

class AutomationDriver {
public:
    AutomationDriver(Engine& engine, Input& input, AutomationScript script, std::FILE* out = stdout);

    // Runs the commands that are due; call before every frame.
    void BeforeFrame();
    bool finished() const { return next_ >= script_.commands.size() && !tapUpPending_; }

    // Screen pixels (origin bottom-left) of a point in canvas units (origin top-left).
    static Vec2 CanvasToScreen(const Engine& engine, const Vec2& canvas);

private:
    // Runs command `next_`; false when the script must wait for a later frame.
    bool RunNext();
    bool RunTap(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& problem);

    Engine& engine_;
    Input& input_;
    AutomationScript script_;
    std::FILE* out_;
    std::size_t next_ = 0;
    bool waiting_ = false;
    double waitUntil_ = 0;
    bool tapUpPending_ = false;
    Vec2 tapAt_{0.0f};
};

} // namespace heft
