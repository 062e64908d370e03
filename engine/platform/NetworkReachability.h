#pragma once
// The device's network reachability: no connection, through the carrier (a mobile data
// interface) or through a local network (any other interface that is up with a routable
// address). Read from the system's interfaces on the first ask of each frame (one getifaddrs, or
// the browser's online flag), unless it is forced: `--offline` starts forced to None, and the
// automation script's {"cmd":"network","online":false|true} forces None or LocalNetwork during a
// run (tests of the no-connection indicator, on any machine). What the system answers is a
// real-time answer: it passes the run's tape (RunTape.h), so a replay gets the recorded one.

#include "engine/core/System.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace heft {

enum class Reachability { None, Carrier, LocalNetwork };

const char* ReachabilityName(Reachability reachability);

// One address of one interface, as the system lists them.
struct InterfaceAddress {
    std::string_view name; // "eth0", "wlan0", "wwan0"
    bool up = false;       // up and running
    bool loopback = false; //
    bool routable = false; // an IPv4 address, or an IPv6 one outside the link-local range
};

// What the addresses seen so far amount to with one more: a local network wins over the
// carrier, as a phone prefers its wireless network. Folding a list from None classifies it
// (the system's list is read this way, without a copy: once a second it allocates nothing).
Reachability WithAddress(Reachability soFar, const InterfaceAddress& address);
// The system's interfaces now (ReachabilityProbe.cpp; web/ReachabilityProbe.cpp asks the browser).
Reachability ReadSystemReachability();

class NetworkReachability : public System {
public:
    explicit NetworkReachability(bool offline = false);

    Reachability Current() const;
    // Whether the answer is forced (--offline, the script) rather than read from the system.
    bool forced() const { return forced_.has_value(); }
    // Forces the answer (nullopt: read the system again).
    void Force(std::optional<Reachability> forced) { forced_ = forced; }
    // The script's "network" command: online forces LocalNetwork, offline None.
    void SetOnline(bool online) { forced_ = online ? Reachability::LocalNetwork : Reachability::None; }

    void Dump(nlohmann::json& root) const override;

private:
    std::optional<Reachability> forced_;
    // The system's answer of the frame it was read for (NoteFrame's numbering).
    mutable Reachability read_ = Reachability::None;
    mutable std::int64_t readFor_ = -1;
};

} // namespace heft
