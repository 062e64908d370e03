#include "engine/platform/FramePacer.h"

namespace heft {

FramePacer::FramePacer(double refreshHz, bool vsync)
    : period_(1.0 / (refreshHz > 0 ? refreshHz : kUnknownRefresh)), capping_(!vsync) {}

void FramePacer::WatchVsync(double now) {
    if (watchStart_ < 0) {
        watchStart_ = now;
        watchFrames_ = 0;
        return;
    }
    ++watchFrames_;
    if (now - watchStart_ < kWatchWindow) return;
    const double allowed = (now - watchStart_) / period_ * kVsyncSlack;
    if (watchFrames_ > allowed) capping_ = true;
    watchStart_ = now;
    watchFrames_ = 0;
}

double FramePacer::NextWait(double now) {
    if (!capping_) WatchVsync(now);
    if (!capping_) return 0;
    const double next = frameStart_ + period_;
    // The first frame, and a frame that ran past its period, are followed at once: a slow
    // loop is never held back, and a late one does not rush to catch up.
    if (frameStart_ < 0 || now >= next) {
        frameStart_ = now;
        return 0;
    }
    frameStart_ = next;
    return next - now;
}

} // namespace heft
