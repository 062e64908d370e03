/*
 * Turns the intervals between shown frames into an index in a table ordered best first, so
 * stepping down raises the index. ReportFrame gathers a window, takes its median and decides;
 * every change of level goes through StepTo, which empties the window so that frames from two
 * levels are not judged together. Pin takes the same path and stops the judging while a level is
 * fixed.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace heft {

namespace {
constexpr std::array<QualityLevel, RenderQuality::kLevelCount> kLevels = {{
    {"msaa4", 4, 1.0f, 0.0f},
    {"msaa2", 2, 1.0f, 0.0f},
    {"msaa-off", 1, 1.0f, 0.0f},
    {"scale75", 1, 0.75f, 0.0f},
    {"scale50", 1, 0.5f, 0.0f},
    {"ratio2", 1, 0.5f, 2.0f},
}};
} // namespace

const QualityLevel& RenderQuality::Level(int index) {
    return kLevels[static_cast<std::size_t>(std::clamp(index, 0, kLevelCount - 1))];
}

std::optional<int> RenderQuality::Find(std::string_view name) {
    for (int i = 0; i < kLevelCount; ++i)
        if (name == kLevels[static_cast<std::size_t>(i)].name) return i;
    return std::nullopt;
}

RenderQuality::RenderQuality(double periodSeconds) : period_(periodSeconds) {
    window_.reserve(256); // a window of frames at the display's rate fits without growing
}

void RenderQuality::Pin(std::optional<int> level) {
    pinned_ = level.has_value();
    StepTo(level.value_or(0));
    tryAfter_ = kFirstTry;
    tryingFrom_ = -1;
}

void RenderQuality::StepTo(int level) {
    // Compared before level_ changes: only a step up restarts the try clock, a step down leaves it
    // running.
    if (level < level_) sinceTry_ = 0;
    level_ = std::clamp(level, 0, kLevelCount - 1);
    window_.clear();
    windowSeconds_ = 0;
    settleFrames_ = kSettleFrames;
    settleSeconds_ = kSettleSeconds;
    heldFor_ = 0;
}

// Reorders window_ and needs at least one entry; an even count gives the upper middle, the third
// smallest of 4.
double RenderQuality::MedianInterval() {
    const auto middle = window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2);
    std::nth_element(window_.begin(), middle, window_.end());
    return *middle;
}

void RenderQuality::ReportFrame(double intervalSeconds) {
    if (pinned_) return;
    sinceTry_ += intervalSeconds;
    // Both counts must run out: at 60 Hz the 0.25 s lasts longer, at 2 frames a second the two
    // frames do.
    if (settleFrames_ > 0 || settleSeconds_ > 0) {
        --settleFrames_;
        settleSeconds_ -= intervalSeconds;
        return;
    }
    window_.push_back(intervalSeconds);
    windowSeconds_ += intervalSeconds;
    if (windowSeconds_ < kWindowSeconds || static_cast<int>(window_.size()) < kMinWindowFrames) return;
    const double seconds = windowSeconds_;
    const double median = MedianInterval();
    const bool misses = median > kMissFactor * period_;
    window_.clear();
    windowSeconds_ = 0;
    if (misses) {
        if (tryingFrom_ >= 0 && sinceTry_ < kTrySeconds) {
            // The level above could not be held: back, and a longer wait before the next try.
            tryAfter_ = std::min(tryAfter_ * 2, kLongestTry);
            const int back = tryingFrom_;
            tryingFrom_ = -1;
            StepTo(back);
            return;
        }
        tryingFrom_ = -1;
        // At 60 Hz a median of 25 ms drops one level, 40 ms two, and 70 ms goes to the last, the
        // min below cutting the oversized step.
        const int down = median > kFarthestFactor * period_ ? kLevelCount
                         : median > kFarFactor * period_    ? 2
                                                            : 1;
        if (level_ + 1 < kLevelCount) StepTo(std::min(level_ + down, kLevelCount - 1));
        return;
    }
    heldFor_ += seconds;
    // Ending the try first lets the next one start in this same window; until then heldFor_ alone
    // cannot cause a further step up.
    if (sinceTry_ >= kTrySeconds) tryingFrom_ = -1; // the last try held
    if (level_ > 0 && tryingFrom_ < 0 && heldFor_ >= tryAfter_) {
        tryingFrom_ = level_;
        StepTo(level_ - 1);
    }
}

void RenderQuality::Dump(nlohmann::json& root) const {
    const QualityLevel& l = current();
    root["render"]["quality"] = {
        {"level", l.name}, {"samples", l.samples}, {"scale", l.scale}, {"pinned", pinned_}};
}

} // namespace heft
