/*
 * Queues touch events as they arrive and folds them in EarlyUpdate into one pointer's state: held_
 * and source_ carry over between frames, while down_ and up_ describe one frame.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace heft {

Input::Input() {
    queue_.reserve(32);
}

Input::~Input() = default;

void Input::QueueDown(const Vec2& screen, long long source) {
    queue_.push_back({TouchEvent::Kind::Down, screen, source});
}
void Input::QueueMove(const Vec2& screen, long long source) {
    queue_.push_back({TouchEvent::Kind::Move, screen, source});
}
void Input::QueueUp(const Vec2& screen, long long source) {
    queue_.push_back({TouchEvent::Kind::Up, screen, source});
}

void Input::EarlyUpdate() {
    down_ = false;
    up_ = false;
    // Must precede the loop, so that a replay's events are the ones applied.
    if (RunTape* tape = engine().GetSystem<RunTape>()) tape->PassTouchEvents(queue_);
    for (const TouchEvent& e : queue_) {
        switch (e.kind) {
        case TouchEvent::Kind::Down:
            if (held_) break; // a second finger: ignored while the first is down
            held_ = true;
            down_ = true;
            source_ = e.source;
            position_ = e.position;
            break;
        case TouchEvent::Kind::Move:
            if (held_ && e.source == source_) position_ = e.position;
            break;
        case TouchEvent::Kind::Up:
            if (!held_ || e.source != source_) break;
            // A Down and its Up queued in one frame leave down_ and up_ both true and held_ false,
            // so a quick tap still shows.
            held_ = false;
            up_ = true;
            position_ = e.position;
            break;
        }
    }
    // Keeps the vector's capacity for the next frame's events.
    queue_.clear();
}

} // namespace heft
