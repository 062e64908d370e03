#pragma once
// How finely the 3D view is drawn, fitted to what the device keeps up with. Six levels, best
// first: 4x multisampling, 2x, none, then the 3D view drawn at 0.75 and at 0.5 of the screen's
// size and stretched onto it; the UI is drawn at the screen's full size at every level but the
// last, where the browser's canvas takes at most two device pixels a CSS pixel (a phone's third
// pixel a point costs more than twice the fill of the other two; a desktop window keeps its size,
// so there the last level draws as the one before).
//
// The host reports every frame it shows (ReportFrame: the seconds since the previous frame
// began). Frames are judged a window at a time (kWindowSeconds and at least kMinWindowFrames):
// while a window's frames miss the display's rate (their median interval is over kMissFactor
// periods) the level steps down, once a window: one level, two when the median is over
// kFarFactor periods, to the lowest when it is over kFarthestFactor, so even a device that
// draws a few frames a second reaches a level it can hold within seconds. It steps back
// up by trying: once the level has kept to the rate for a while it tries the next level up, and
// stays there while that keeps to the rate; a miss within kTrySeconds of a try steps back down
// and doubles the while before the next try (kFirstTry seconds, up to kLongestTry), so a level
// the device cannot hold is tried ever more rarely and the level never swings to and fro. A
// level change lets kSettleSeconds (and kSettleFrames) pass, for new targets and shader
// variants, before frames count.
//
// Frame intervals, not the work a frame took: behind vsync or a browser's animation frames, and
// with a GPU working behind the CPU, only the intervals show whether the display got its frames.
//
// A pin (the RenderQuality preference or --quality) fixes the level. Headless runs report no
// frames, so their level never moves and their dumps stay comparable: "render.quality" gives
// the level, its samples and scale, and whether it is pinned.

#include "engine/core/System.h"

#include <optional>
#include <string_view>
#include <vector>

namespace heft {

struct QualityLevel {
    const char* name;    // "msaa4", "msaa2", "msaa-off", "scale75", "scale50", "ratio2"
    int samples;         // of the 3D view; 1: none
    float scale;         // of the 3D view's size against the screen's
    float maxPixelRatio; // the browser canvas's device pixels a CSS pixel at most; 0: the device's
};

class RenderQuality : public System {
public:
    static constexpr int kLevelCount = 6;
    static constexpr double kWindowSeconds = 0.5;  // frames judged at once...
    static constexpr int kMinWindowFrames = 4;     // ...and at least this many
    static constexpr double kSettleSeconds = 0.25; // not judged after a change...
    static constexpr int kSettleFrames = 2;        // ...nor this many frames
    static constexpr double kMissFactor = 1.2;     // a median interval over this many periods misses
    static constexpr double kFarFactor = 2.0;      // ...by far: two levels down
    static constexpr double kFarthestFactor = 4.0; // ...by very far: the lowest
    static constexpr double kFirstTry = 4.0;       // seconds at a level before trying the one above
    static constexpr double kLongestTry = 128.0;   // the longest wait between tries
    static constexpr double kTrySeconds = 10.0;    // a miss this soon after stepping up fails the try

    static const QualityLevel& Level(int index);
    // The level of a name, or nothing.
    static std::optional<int> Find(std::string_view name);

    // `periodSeconds`: the display's refresh period (1/60 when it is not known).
    explicit RenderQuality(double periodSeconds = 1.0 / 60.0);

    int level() const { return level_; }
    const QualityLevel& current() const { return Level(level_); }
    bool pinned() const { return pinned_; }
    // Fixes the level (nothing: fit it to the device again, from the best).
    void Pin(std::optional<int> level);
    void SetPeriod(double periodSeconds) { period_ = periodSeconds; }

    // A frame was shown, `intervalSeconds` after the previous one began.
    void ReportFrame(double intervalSeconds);

    void Dump(nlohmann::json& root) const override;

private:
    void StepTo(int level);
    double MedianInterval();

    double period_;
    int level_ = 0;
    bool pinned_ = false;
    std::vector<double> window_;
    double windowSeconds_ = 0;
    int settleFrames_ = 0;
    double settleSeconds_ = 0;
    double heldFor_ = 0;          // seconds at this level, keeping to the rate
    double tryAfter_ = kFirstTry; // seconds held before trying the level above
    double sinceTry_ = 0;         // seconds since the level was last stepped up to
    int tryingFrom_ = -1;         // the level the running try stepped up from; -1: none
};

} // namespace heft
