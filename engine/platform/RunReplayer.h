#pragma once
// Plays a recording (Recording.h) back: the run's tape while replaying. Before each frame the app
// asks it for the frame's records: the between-frame ones it carries out there and then in their
// recorded order (the window's pauses and sizes, the script's mode changes, its dumps, which it
// prints as the recorded run did, its taps by name, which it checks are there to tap), and it
// keeps the rest for the frame: the time step, the pointer events Input applies, the ad network's
// answers and the network's reachability. Live input (the window's, the bots' fingers) is dropped.
//
// The app runs the frames up to the recording's last one and then stops. When the replay leaves
// the recorded run (a check record's fingerprint differs, a tap names a control that is not
// shown, an answer comes that was never asked for, the game stops early), one error line says
// where; it plays on to the end, so the final dump shows what became of it.

#include "engine/core/RunTape.h"
#include "engine/core/System.h"
#include "engine/platform/Recording.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace heft {

class RunReplayer : public System, public RunTape {
public:
    // `path` names the file in log lines; dumps go to `out`.
    RunReplayer(Recording recording, std::string path, std::FILE* out = stdout);

    const Recording& recording() const { return recording_; }
    // Carries out the coming frame's between-frame records and keeps the rest; call before each
    // frame.
    void BeforeFrame();
    // The coming frame's step, seconds of real time: the recorded one, or the fixed one.
    double StepSeconds() const;
    // After each frame: compares a check record of it.
    void AfterFrame();
    // The recording's last frame has run.
    bool finished() const;
    // One error line (the first time only) saying where the replay left the recorded run.
    void Differs(const std::string& what);
    bool differed() const { return differed_; }

    // --- RunTape ---
    bool replaying() const override { return true; }
    void PassTouchEvents(std::vector<TouchEvent>& events) override;
    int PassReachability(int live) override;
    std::optional<std::uint64_t> PassAnswer(std::optional<std::uint64_t> due) override;
    std::string SaveRunSoFar(const std::string&) override { return path_; }

private:
    void CarryOut(const Record& r);

    Recording recording_;
    std::string path_;
    std::FILE* out_;
    RecordCursor cursor_;
    std::optional<Record> ahead_; // read, and for a later frame
    // The coming frame's, reused from frame to frame.
    std::uint64_t stepMicros_ = 0;
    std::vector<TouchEvent> pointers_;
    std::vector<std::uint64_t> answers_;
    std::size_t answersTaken_ = 0;
    std::optional<std::uint64_t> check_;
    std::optional<int> reachability_; // the last recorded
    bool differed_ = false;
};

} // namespace heft
