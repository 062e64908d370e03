/*
 * Plays a seeded stream of touches as a small state machine stepped once a frame. From rest it
 * draws a kind of event and a place, queues the pointer down and stays in a holding or dragging
 * phase until the lift is due, then rests again; a stray release skips those phases. Events are
 * counted when they begin, so the run is over only when the count is reached and the phase is back
 * at rest.
 */
#include "engine/platform/ChaosDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace heft {

namespace {
constexpr double kMaxRest = 0.15;                   // seconds between two events
constexpr double kPressMin = 0.15, kPressMax = 0.6; // seconds a press is held
constexpr double kDragMin = 0.1, kDragMax = 0.4;    // seconds a drag moves
constexpr float kOnControl = 2.0f / 3.0f;           // share of places on a shown control
constexpr int kPlaceAttempts = 8; // places tried before giving up on one in a spared control
constexpr std::uint64_t kStream = 0x9e3779b97f4a7c15; // keeps chaos apart from the game's numbers
} // namespace

// The generator takes its seed from settings_, which is declared before it, because the argument
// has been moved from by then.
ChaosDriver::ChaosDriver(Engine& engine, Input& input, Settings settings)
    : engine_(engine), input_(input), settings_(std::move(settings)), random_(settings_.seed ^ kStream),
      progress_(settings_.progressSeconds) {
    controls_.reserve(64);
    phaseEnds_ = engine_.time.unscaledTime + random_.Value() * kMaxRest;
}

void ChaosDriver::BeforeFrame() {
    if (progress_.Due())
        Log::Info("progress: chaos {} of {} touches sent by frame {}, {:.0f} s", sent_.total(),
                  settings_.events, engine_.time.frameCount, progress_.Elapsed());
    const double now = engine_.time.unscaledTime;
    // A drag goes on past this check because it needs a move each frame; the other phases wait for
    // their end time.
    if (now < phaseEnds_ && phase_ != Phase::Dragging) return;
    switch (phase_) {
    case Phase::Rest:
        if (sent_.total() < settings_.events) Begin(now);
        break;
    case Phase::Holding:
        input_.QueueUp(from_);
        phase_ = Phase::Rest;
        phaseEnds_ = now + random_.Value() * kMaxRest;
        break;
    case Phase::Dragging: {
        // The clamp makes a late frame land exactly on to_: 0.35 s into a drag of 0.3 s gives t =
        // 1, not 1.17.
        const float t =
            static_cast<float>(std::clamp((now - dragStart_) / (phaseEnds_ - dragStart_), 0.0, 1.0));
        input_.QueueMove(from_ + (to_ - from_) * t);
        if (t >= 1.0f) {
            from_ = to_;
            phase_ = Phase::Holding; // lifts at the next frame, where it stopped
            phaseEnds_ = now;
        }
        break;
    }
    }
}

void ChaosDriver::Begin(double now) {
    const float roll = random_.Value();
    // Half the events are taps, a fifth presses, a fifth drags and a tenth releases: a roll of
    // 0.65 fails the first test, passes the second and gives a press.
    const Kind kind = roll < 0.5f   ? Kind::Tap
                      : roll < 0.7f ? Kind::Press
                      : roll < 0.9f ? Kind::Drag
                                    : Kind::Release;
    from_ = RandomPlace();
    switch (kind) {
    case Kind::Tap:
        ++sent_.taps;
        input_.QueueDown(from_);
        phase_ = Phase::Holding;
        phaseEnds_ = now; // up the next frame
        break;
    case Kind::Press:
        ++sent_.presses;
        input_.QueueDown(from_);
        phase_ = Phase::Holding;
        phaseEnds_ = now + random_.Range(static_cast<float>(kPressMin), static_cast<float>(kPressMax));
        break;
    case Kind::Drag:
        ++sent_.drags;
        input_.QueueDown(from_);
        to_ = RandomPlace();
        phase_ = Phase::Dragging;
        dragStart_ = now;
        phaseEnds_ = now + random_.Range(static_cast<float>(kDragMin), static_cast<float>(kDragMax));
        break;
    case Kind::Release:
        ++sent_.releases;
        // phase_ stays at Rest, since there is no press of its own to lift later; only a new pause
        // is drawn.
        input_.QueueUp(from_);
        phaseEnds_ = now + random_.Value() * kMaxRest;
        break;
    }
}

Vec2 ChaosDriver::RandomPlace() {
    if (const ControlLocator* locator = engine_.GetSystem<ControlLocator>())
        locator->ShownControls(controls_);
    else
        controls_.clear();
    const auto spared = [this](const Vec2& p) {
        // Tests the place against the whole list, so a place aimed at one control is refused too
        // when a spared control overlaps it there.
        return std::any_of(controls_.begin(), controls_.end(), [&](const ShownControl& c) {
            return Spared(c.name) && p.x >= c.min.x && p.x <= c.max.x && p.y >= c.min.y && p.y <= c.max.y;
        });
    };
    Vec2 place(0.0f);
    for (int attempt = 0; attempt < kPlaceAttempts; ++attempt) {
        const ShownControl& c = controls_.empty()
                                    ? ShownControl{}
                                    : controls_[random_.Range(0, static_cast<int>(controls_.size()) - 1)];
        // A pick that may not be aimed at falls back to a place anywhere, which lowers the aimed
        // share: with four controls, one of them unaimed, it is 2/3 * 3/4 = 1/2.
        const bool onControl = !controls_.empty() && random_.Value() < kOnControl && Aimed(c.name);
        place = onControl
                    ? Vec2(random_.Range(c.min.x, c.max.x), random_.Range(c.min.y, c.max.y))
                    : Vec2(random_.Value() * engine_.screen.width, random_.Value() * engine_.screen.height);
        if (spared(place)) continue;
        // A drag draws two places, so it can add 2 here while counting as one event.
        if (onControl) ++sent_.onControls;
        return place;
    }
    return Vec2(-1.0f); // off the screen: touches nothing
}

bool ChaosDriver::Spared(std::string_view name) const {
    return std::find(settings_.spare.begin(), settings_.spare.end(), name) != settings_.spare.end();
}

bool ChaosDriver::Aimed(std::string_view name) const {
    return !Spared(name) &&
           std::find(settings_.unaimed.begin(), settings_.unaimed.end(), name) == settings_.unaimed.end();
}

} // namespace heft
