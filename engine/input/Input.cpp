#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace heft {

Input* Input::instance_ = nullptr;

Input::Input() {
    instance_ = this;
    queue_.reserve(32);
}

Input::~Input() {
    if (instance_ == this) instance_ = nullptr;
}

Input& Input::Get() {
    if (!instance_) {
        Log::Error("no input system is running");
        std::abort();
    }
    return *instance_;
}

bool Input::GetPointerDown(int id) {
    return id == 0 && instance_ && instance_->down_;
}
bool Input::GetPointer(int id) {
    return id == 0 && instance_ && instance_->held_;
}
bool Input::GetPointerUp(int id) {
    return id == 0 && instance_ && instance_->up_;
}
Vec2 Input::PointerPosition(int id) {
    return id == 0 && instance_ ? instance_->position_ : Vec2(0.0f);
}

void Input::QueueDown(const Vec2& screen, long long source) {
    queue_.push_back({Kind::Down, screen, source});
}
void Input::QueueMove(const Vec2& screen, long long source) {
    queue_.push_back({Kind::Move, screen, source});
}
void Input::QueueUp(const Vec2& screen, long long source) {
    queue_.push_back({Kind::Up, screen, source});
}

void Input::EarlyUpdate() {
    down_ = false;
    up_ = false;
    for (const Event& e : queue_) {
        switch (e.kind) {
        case Kind::Down:
            if (held_) break; // a second finger: ignored while the first is down
            held_ = true;
            down_ = true;
            source_ = e.source;
            position_ = e.position;
            break;
        case Kind::Move:
            if (held_ && e.source == source_) position_ = e.position;
            break;
        case Kind::Up:
            if (!held_ || e.source != source_) break;
            held_ = false;
            up_ = true;
            position_ = e.position;
            break;
        }
    }
    queue_.clear();
}

} // namespace heft
