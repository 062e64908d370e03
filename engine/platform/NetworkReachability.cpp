/*
 * Answers what connection the device has: a forced value if one is set, otherwise a system reading
 * kept for the current frame. Current passes each fresh reading through the run's tape, when there
 * is one, before keeping it, and Dump reports through Current as well.
 */
#include "engine/platform/NetworkReachability.h"

#include "engine/core/Engine.h"
#include "engine/core/RunTape.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace heft {

namespace {
// Names the mobile data interfaces go by (modems, PPP links, the phone chips' own names).
constexpr std::string_view kCarrierPrefixes[] = {"wwan", "rmnet", "ccmni", "ppp", "pdp"};

bool IsCarrier(std::string_view name) {
    return std::any_of(std::begin(kCarrierPrefixes), std::end(kCarrierPrefixes),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}
} // namespace

const char* ReachabilityName(Reachability reachability) {
    switch (reachability) {
    case Reachability::None:
        return "None";
    case Reachability::Carrier:
        return "Carrier";
    case Reachability::LocalNetwork:
        return "LocalNetwork";
    }
    return "None";
}

Reachability WithAddress(Reachability soFar, const InterfaceAddress& a) {
    // LocalNetwork is final, while Carrier can still be raised by a later address. So wwan0 then
    // eth0 goes Carrier, LocalNetwork, and the reverse order ends at LocalNetwork too.
    if (soFar == Reachability::LocalNetwork || !a.up || a.loopback || !a.routable) return soFar;
    return IsCarrier(a.name) ? Reachability::Carrier : Reachability::LocalNetwork;
}

NetworkReachability::NetworkReachability(bool offline) {
    if (offline) forced_ = Reachability::None;
}

Reachability NetworkReachability::Current() const {
    if (forced_) return *forced_;
    const std::int64_t frame = RunTape::NoteFrame(engine());
    if (frame == readFor_) return read_;
    // Marked before reading, so later asks in this frame return read_ and the tape is passed one
    // answer a frame from here.
    readFor_ = frame;
    int answer = static_cast<int>(ReadSystemReachability());
    if (RunTape* tape = engine().GetSystem<RunTape>()) answer = tape->PassReachability(answer);
    read_ = static_cast<Reachability>(answer);
    return read_;
}

void NetworkReachability::Dump(nlohmann::json& root) const {
    nlohmann::json& network = root["network"];
    network["reachability"] = ReachabilityName(Current());
    network["forced"] = forced_.has_value();
}

} // namespace heft
