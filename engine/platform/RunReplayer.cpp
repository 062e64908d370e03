/*
 * Feeds recorded input back into the engine one frame at a time, in place of the live input.
 * BeforeFrame reads records up to the coming frame, and CarryOut either applies each to the engine
 * at once or stores it for the Pass methods and StepSeconds to serve during the frame. AfterFrame
 * then compares fingerprints. The order per frame is therefore BeforeFrame, the frame, AfterFrame.
 */
#include "engine/platform/RunReplayer.h"

#include "engine/core/AutomationServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrintLine.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/NetworkReachability.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace heft {

// The cursor is built from the member recording_, since the parameter has been moved from by then;
// recording_ must stay declared before cursor_.
RunReplayer::RunReplayer(Recording recording, std::string path, std::FILE* out)
    : recording_(std::move(recording)), path_(std::move(path)), out_(out), cursor_(recording_) {
    pointers_.reserve(32);
    answers_.reserve(8);
    ahead_ = cursor_.Next();
}

void RunReplayer::BeforeFrame() {
    // The count is still that of the last frame run. At 59 this prepares frame 60: records for 60
    // are carried out, and the first one for 61 waits in ahead_ for the next call.
    const std::int64_t frame = engine().time.frameCount + 1;
    // Reachability is not reset with the rest, because it is recorded only when it changes and so
    // must last across frames.
    stepMicros_ = 0;
    pointers_.clear();
    answers_.clear();
    answersTaken_ = 0;
    check_.reset();
    for (; ahead_ && ahead_->frame <= frame; ahead_ = cursor_.Next())
        CarryOut(*ahead_);
}

void RunReplayer::CarryOut(const Record& r) {
    using Kind = Record::Kind;
    switch (r.kind) {
    case Kind::Step:
        stepMicros_ = r.value;
        return;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: {
        const auto kind = r.kind == Kind::Down   ? TouchEvent::Kind::Down
                          : r.kind == Kind::Move ? TouchEvent::Kind::Move
                                                 : TouchEvent::Kind::Up;
        pointers_.push_back({kind, r.position, static_cast<long long>(r.value)});
        return;
    }
    case Kind::Answer:
        answers_.push_back(r.value);
        return;
    case Kind::Reachability:
        reachability_ = static_cast<int>(r.value);
        return;
    case Kind::Check:
        // Read before the frame but taken after it, so it is held until AfterFrame.
        check_ = r.value;
        return;
    case Kind::Pause:
        engine().Pause(r.value == 1);
        return;
    case Kind::Screen:
        engine().screen = Screen{static_cast<int>(r.value), static_cast<int>(r.value2)};
        return;
    case Kind::Network:
        if (auto* network = engine().GetSystem<NetworkReachability>()) network->SetOnline(r.value == 1);
        return;
    case Kind::Ads:
        if (auto* ads = engine().GetSystem<LocalAdNetwork>()) ads->SetFill(static_cast<AdFill>(r.value));
        return;
    case Kind::Dump:
        PrintLine(out_, engine().Dump().dump());
        return;
    case Kind::Tap: {
        const ControlLocator* locator = engine().GetSystem<ControlLocator>();
        // This only looks the control up and queues no pointer event; without a locator the check
        // is skipped.
        if (locator && !locator->LocateControl(r.name))
            Differs(fmt::format("the script tapped \"{}\", which is not shown", Excerpt(r.name, 80)));
        return;
    }
    case Kind::End:
        return;
    }
}

double RunReplayer::StepSeconds() const {
    const RecordingHeader& h = recording_.header;
    // In a stepped run, a frame without a Step record has 0 microseconds here.
    return h.stepped ? heft::StepSeconds(stepMicros_, h.speed) : static_cast<double>(h.fixedDt);
}

void RunReplayer::AfterFrame() {
    if (check_ && *check_ != Fingerprint(engine())) Differs("the run's state is not the recorded one");
}

bool RunReplayer::finished() const {
    return engine().time.frameCount >= recording_.lastFrame;
}

void RunReplayer::Differs(const std::string& what) {
    if (differed_) return;
    differed_ = true;
    Log::Error("replay of {}: at frame {} the replay has left the recorded run: {}", Excerpt(path_, 200),
               engine().time.frameCount, what);
}

void RunReplayer::PassTouchEvents(std::vector<TouchEvent>& events) {
    // Replaces whatever live events the caller collected, even when the frame has none recorded.
    events.assign(pointers_.begin(), pointers_.end());
}

int RunReplayer::PassReachability(int live) {
    // The live value passes through until the first recorded one has been read.
    return reachability_.value_or(live);
}

std::optional<std::uint64_t> RunReplayer::PassAnswer(std::optional<std::uint64_t>) {
    // The live answer is ignored. With 5 and 9 recorded for the frame, three calls return 5, 9 and
    // then nothing.
    if (answersTaken_ >= answers_.size()) return std::nullopt;
    return answers_[answersTaken_++];
}

} // namespace heft
