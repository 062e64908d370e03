// The desktop's reachability: the system's interfaces and their addresses (getifaddrs).

#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace heft {

namespace {
bool Routable(const sockaddr* address) {
    // getifaddrs lists interfaces without an address too, with a null pointer here.
    if (!address) return false;
    if (address->sa_family == AF_INET) return true;
    if (address->sa_family != AF_INET6) return false; // link-layer entries carry no address
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
}
} // namespace

Reachability ReadSystemReachability() {
    ifaddrs* list = nullptr;
    // A failed read counts as no connection, and there is then no list to free.
    if (getifaddrs(&list) != 0) return Reachability::None;
    Reachability found = Reachability::None;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An interface comes up once per address, so one with a link-local and a global IPv6
        // address counts through the second. The name is a view into the list, which is why
        // freeifaddrs waits until the loop is done.
        found = WithAddress(found, {entry->ifa_name ? entry->ifa_name : "",
                                    (flags & IFF_UP) && (flags & IFF_RUNNING), (flags & IFF_LOOPBACK) != 0,
                                    Routable(entry->ifa_addr)});
    }
    freeifaddrs(list);
    return found;
}

} // namespace heft
