#pragma once
// Keeps a windowed loop from spinning when nothing else paces it. With vsync the swap waits
// for the display and the pacer waits for nothing; without it (no vsync, the offscreen driver,
// a display server that ignores the swap interval) each frame is held back until one refresh
// period has passed since the last one began, so a frame costs a display's worth of battery,
// not a CPU's. Headless runs have no pacer: they go as fast as the CPU allows.
//
// Vsync is trusted only while it keeps its word: a trusted loop that runs more than half as
// fast again as the refresh over one second is capped from then on.
//
// Pure arithmetic on the times it is given (seconds on a monotonic clock), so it is tested
// without a clock; the loop sleeps for what NextWait returns.

namespace heft {

class FramePacer {
public:
    static constexpr double kUnknownRefresh = 60.0; // Hz, when the display does not say
    static constexpr double kWatchWindow = 1.0;     // seconds over which vsync is checked
    static constexpr double kVsyncSlack = 1.5;      // frames per refresh that still count as paced

    // `refreshHz` <= 0 means unknown (60 Hz). `vsync`: the swap claims to wait for the display.
    FramePacer(double refreshHz, bool vsync);

    // Called once per frame when the frame is done (after the swap), at `now`: the seconds to
    // wait before the next frame begins (0 when the loop is paced by vsync or running late).
    double NextWait(double now);

    bool capping() const { return capping_; }
    double period() const { return period_; }

private:
    void WatchVsync(double now);

    double period_;
    bool capping_;
    double frameStart_ = -1; // when the frame now ending was let begin; negative before the first
    double watchStart_ = -1;
    int watchFrames_ = 0;
};

} // namespace heft
