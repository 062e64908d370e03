#pragma once
// Touch input: pointer 0, the first finger (or the mouse), in screen pixels with the origin at
// the bottom-left. Events are queued by the platform (SDL), the automation script, chaos or the
// bots and applied at the start of the frame, so every behaviour sees the same state all frame.
// They pass the run's tape on the way (RunTape.h): a replay applies the recorded ones instead.
// Multi-touch is off: only the first finger down is tracked until it lifts.

#include "engine/core/Math.h"
#include "engine/core/RunTape.h"
#include "engine/core/System.h"

#include <vector>

namespace heft {

class Input : public System {
public:
    Input();
    ~Input() override;

    // Pointer 0 only; any other id reads as not touching.
    bool GetPointerDown(int id = 0) const { return id == 0 && down_; } // went down this frame
    bool GetPointer(int id = 0) const { return id == 0 && held_; }     // is down
    bool GetPointerUp(int id = 0) const { return id == 0 && up_; }     // went up this frame
    Vec2 PointerPosition(int id = 0) const { return id == 0 ? position_ : Vec2(0.0f); }

    // The engine's model lets games switch it; only single touch is supported.
    bool multiTouchEnabled = false;

    // `source` tells fingers apart (the mouse and the script use 0): moves and lifts of any
    // finger but the one that went down first are ignored.
    void QueueDown(const Vec2& screen, long long source = 0);
    void QueueMove(const Vec2& screen, long long source = 0);
    void QueueUp(const Vec2& screen, long long source = 0);

    void EarlyUpdate() override;

private:
    std::vector<TouchEvent> queue_;
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    Vec2 position_{0.0f};
    long long source_ = 0;
};

} // namespace heft
