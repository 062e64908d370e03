/*
 * Paces messages on the steady clock, so changes to the system time don't disturb it.
 */
#include "engine/core/ProgressTicker.h"

namespace heft {

ProgressTicker::ProgressTicker(double seconds)
    : start_(Clock::now()),
      step_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {
    next_ = start_ + step_;
}

bool ProgressTicker::Due() {
    const Clock::time_point now = Clock::now();
    if (now < next_) return false;
    // Counted from now, so a late call gives one true, not a burst.
    next_ = now + step_;
    return true;
}

double ProgressTicker::Elapsed() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

} // namespace heft
