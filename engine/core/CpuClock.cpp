/*
 * Turns a clock reading into seconds as a double; only the difference between two readings on one
 * thread measures a cost.
 */
#include "engine/core/CpuClock.h"

#include <chrono>
#include <ctime>

namespace heft {

double ThreadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0) return now.tv_sec + now.tv_nsec * 1e-9;
#endif
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

} // namespace heft
