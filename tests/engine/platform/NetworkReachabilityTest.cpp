// Reachability from the system's interfaces, and forced by --offline and the script.

#include "engine/platform/NetworkReachability.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace heft::test {
namespace {

// These tests check how a reachability value comes out of a list of network interfaces, and how it
// can be forced. The first feeds hand-made addresses to WithAddress, so the outcome doesn't depend
// on the machine running it. An address counts only when its interface is up, isn't loopback and
// has a routable address. The second drives the system inside an Engine, where a forced value
// hides the real one until it is lifted.
TEST(NetworkReachabilityTest, InterfacesUpWithARoutableAddressAreALocalNetworkOrTheCarrier) {
    const InterfaceAddress loopback{"lo", true, true, true};
    const InterfaceAddress wired{"eth0", true, false, true};
    const InterfaceAddress wiredDown{"eth0", false, false, true};
    const InterfaceAddress linkLocalOnly{"wlan0", true, false, false};
    const InterfaceAddress modem{"wwan0", true, false, true};
    const InterfaceAddress phoneData{"rmnet_data0", true, false, true};
    struct Case {
        std::vector<InterfaceAddress> addresses;
        Reachability expected;
    };
    const Case cases[] = {
        {{}, Reachability::None},
        {{loopback}, Reachability::None},
        {{loopback, wiredDown, linkLocalOnly}, Reachability::None},
        {{loopback, wired}, Reachability::LocalNetwork},
        {{modem}, Reachability::Carrier},
        {{phoneData, loopback}, Reachability::Carrier},
        {{modem, wired}, Reachability::LocalNetwork}, // the wireless network wins, as on a phone
    };
    // The fold starts at None and hands each result to the next call, so {modem, wired} goes None,
    // Carrier, LocalNetwork.
    for (const Case& c : cases)
        EXPECT_EQ(std::accumulate(c.addresses.begin(), c.addresses.end(), Reachability::None, WithAddress),
                  c.expected)
            << c.addresses.size() << " addresses";
}

TEST(NetworkReachabilityTest, OfflineStartsWithNoneAndTheScriptCanForceEitherWay) {
    Engine engine;
    NetworkReachability& network = engine.AddSystem<NetworkReachability>(true);
    EXPECT_EQ(network.Current(), Reachability::None);
    network.SetOnline(true);
    EXPECT_EQ(network.Current(), Reachability::LocalNetwork);
    network.SetOnline(false);
    EXPECT_EQ(network.Current(), Reachability::None);
    // An empty value lifts the force, so Current agrees with a fresh reading of the system again.
    network.Force(std::nullopt);
    EXPECT_EQ(network.Current(), ReadSystemReachability());
}

} // namespace
} // namespace heft::test
