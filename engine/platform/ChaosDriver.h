#pragma once
// Chaos: a given number of random touches sent through the engine's Input as a finger would
// send them (pointer 0 goes down, moves and lifts), at random moments of real time (the unscaled
// clock, so a paused game gets them too) and at random places, two in three on a shown control
// (ControlLocator::ShownControls: the named controls of the screens that are up) and the rest
// anywhere on the screen. Controls named in `spare` (ExitGame) are never touched; those named in
// `unaimed` are never aimed at, only hit where a place anywhere on the screen falls on them (a
// control that starts the level over, aimed at with the others, would keep a run on its first
// level).
//
// Each event is one of: a tap (down, up the next frame), a press (held 0.15 to 0.6 s), a drag
// (held while it moves to another random place over 0.1 to 0.4 s) or a stray release (an up with
// no down of its own, which lifts whatever finger is down). Between two events the finger rests
// for 0 to 0.15 s. The events come from their own generator seeded by --seed, so a run repeats and
// the game's own random numbers are not disturbed. Every few seconds of wall time it logs one
// line of how many it has sent ("progress: chaos 1200 of 100000 touches sent by frame N, 35 s").

#include "engine/core/AutomationServices.h"
#include "engine/core/ProgressTicker.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace heft {

class Engine;
class Input;

class ChaosDriver {
public:
    struct Settings {
        std::int64_t events = 0;
        std::uint64_t seed = 1;
        std::vector<std::string> spare;                    // controls never touched
        std::vector<std::string> unaimed;                  // controls touched only by chance
        double progressSeconds = ProgressTicker::kSeconds; // wall seconds between "progress:" lines
    };
    // How many of each kind were sent.
    struct Sent {
        std::int64_t taps = 0, presses = 0, drags = 0, releases = 0, onControls = 0;
        std::int64_t total() const { return taps + presses + drags + releases; }
    };

    ChaosDriver(Engine& engine, Input& input, Settings settings);

    // Sends what is due; call before every frame.
    void BeforeFrame();
    // Every event has been sent and the finger lifted.
    bool finished() const { return sent_.total() >= settings_.events && phase_ == Phase::Rest; }
    const Sent& sent() const { return sent_; }

private:
    enum class Phase { Rest, Holding, Dragging };
    enum class Kind { Tap, Press, Drag, Release };

    void Begin(double now);
    Vec2 RandomPlace();
    bool Spared(std::string_view name) const;
    bool Aimed(std::string_view name) const;

    Engine& engine_;
    Input& input_;
    Settings settings_;
    Random random_;
    Sent sent_;
    Phase phase_ = Phase::Rest;
    double phaseEnds_ = 0; // real seconds
    double dragStart_ = 0;
    Vec2 from_{0.0f}, to_{0.0f};
    std::vector<ShownControl> controls_; // scratch, keeps its capacity
    ProgressTicker progress_;
};

} // namespace heft
