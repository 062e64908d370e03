#pragma once
// The run's tape: what reaches the game from outside its own frames passes through here, so that
// a run can be recorded and replayed frame for frame (engine/platform/RunRecorder.h,
// RunReplayer.h). The game is deterministic given the inputs of each frame, so a tape holds
// those: the pointer events (a player's, the script's, the bots', chaos's: they all reach the
// game through Input), and the answers of what runs on real time outside the frame (the network's
// reachability, the ad network's answers). Each system hands its live value to the tape and uses
// what the tape gives back: while recording the tape notes it and gives it back unchanged; while
// replaying it gives the recorded one instead, and the live one is dropped.
//
// Implemented by the one recorder or replayer system of a run, found with
// `engine.GetSystem<RunTape>()`; a run without one (tests, benchmarks) uses its live values.
//
// Frames: a note taken while a frame runs belongs to that frame, one taken between frames (the
// script's commands, the window's events) to the next (RunTape::NoteFrame).

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace heft {

class Engine;

// One pointer event as Input applies it at the start of a frame.
struct TouchEvent {
    enum class Kind : std::uint8_t { Down, Move, Up };
    Kind kind = Kind::Down;
    Vec2 position{0.0f};  // screen pixels, origin bottom-left
    long long source = 0; // which finger (0: the mouse, the script, the bots)
};

class RunTape {
public:
    virtual ~RunTape() = default;

    // True while the run is a replay: the systems' live values are not used.
    virtual bool replaying() const = 0;

    // Input, in its EarlyUpdate: this frame's pointer events, in the order they are applied.
    virtual void PassTouchEvents(std::vector<TouchEvent>& events) = 0;
    // The network's reachability for this frame (as its enum's value), read live once a frame.
    virtual int PassReachability(int live) = 0;
    // The ad network, in its EarlyUpdate, asks for the answers to hand over this frame one at a
    // time: `due` is the next one its clock has due, nullopt when none is. Returns the one to hand
    // over (nullopt: no more this frame).
    virtual std::optional<std::uint64_t> PassAnswer(std::optional<std::uint64_t> due) = 0;

    // Writes the run so far to a file beside the run's other files (a broken invariant's
    // recording) and returns its path; empty (after a log line) when it could not be written.
    // A replay returns the file it plays.
    virtual std::string SaveRunSoFar(const std::string& why) = 0;

    // The frame a note taken now belongs to.
    static std::int64_t NoteFrame(const Engine& engine);
    // Where the run stands at the end of a frame, in 64 bits (the game's random stream, its
    // clocks, how many objects live): a replay compares it with the recorded one now and then.
    static std::uint64_t Fingerprint(const Engine& engine);
};

} // namespace heft
