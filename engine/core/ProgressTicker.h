#pragma once
// When a long run (--levels, --chaos, the soak) says how far it got: a progress line every few
// seconds of wall time, the clock a person waiting at the terminal goes by (headless game time
// runs many times faster, and stands still while the game is paused).
//
// Costs one read of the steady clock per Due().

#include <chrono>

namespace heft {

class ProgressTicker {
public:
    static constexpr double kSeconds = 5; // between two lines

    explicit ProgressTicker(double seconds = kSeconds);

    // True once each time `seconds` have passed since the last true (or the start).
    bool Due();
    // Wall seconds since the ticker was made.
    double Elapsed() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    Clock::time_point next_;
    Clock::duration step_;
};

} // namespace heft
