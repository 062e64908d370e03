// The platform's services through the real binary: --offline and the script's network command
// drive the reachability and the no-connection indicator, --ads and the ads command the local
// ad network, and the run's analytics.jsonl begins with the initialisation event.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace heft::test {
namespace {

// One run goes from offline to online and back, with a dump in each phase. A realtime wait follows
// each network command, so the dump shows the state some real time after the switch and not at the
// moment of the command.
TEST(ServicesScenarioTest, OfflineAndTheNetworkCommandMoveTheIndicatorAndTheAdsCommandTheFill) {
    TempDir data;
    const std::string script = R"({"cmd":"wait","seconds":1.5}
{"cmd":"dump"}
{"cmd":"network","online":true}
{"cmd":"ads","mode":"failopen"}
{"cmd":"wait","seconds":1.1,"realtime":true}
{"cmd":"dump"}
{"cmd":"network","online":false}
{"cmd":"wait","seconds":1.1,"realtime":true}
{"cmd":"dump"}
)";
    const HeftRun run = RunHeft({"--headless", "--offline", "--data-dir", data.str()}, script, data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    // The whole object is compared, so an extra or missing key fails as well as a wrong value.
    EXPECT_EQ(dumps[0]["network"],
              (nlohmann::json{{"reachability", "None"}, {"forced", true}, {"indicator", true}}));
    EXPECT_EQ(dumps[0]["ads"]["state"], "Ready");
    // No --ads argument was passed, so this is the mode a run starts with; the script's ads
    // command changes it before the next dump.
    EXPECT_EQ(dumps[0]["ads"]["fill"], "fill");
    EXPECT_EQ(dumps[1]["network"]["reachability"], "LocalNetwork");
    EXPECT_EQ(dumps[1]["network"]["indicator"], false);
    EXPECT_EQ(dumps[1]["ads"]["fill"], "failopen");
    EXPECT_EQ(dumps[2]["network"]["indicator"], true);
    EXPECT_EQ(dumps[2]["analytics"]["last"]["name"], "Init_Beacon");

    std::ifstream in(data.File("analytics.jsonl"));
    std::string first;
    // Asserted before the parse below, which would throw on an empty line.
    ASSERT_TRUE(std::getline(in, first));
    EXPECT_EQ(nlohmann::json::parse(first)["name"], "Init_Beacon");
}

TEST(ServicesScenarioTest, WithNoFillTheFirstLoadFailsWithItsErrorAndTheServiceStaysUnavailable) {
    TempDir data;
    const HeftRun run = RunHeft({"--headless", "--ads", "nofill", "--data-dir", data.str()},
                                "{\"cmd\":\"wait\",\"seconds\":4}\n{\"cmd\":\"dump\"}\n", data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["ads"]["state"], "Unavailable");
    // The two literals join into one message. It is searched for as a substring, so whatever the
    // log puts around it does not matter.
    EXPECT_NE(
        run.err.find("Rewarded ad failed to load an ad with error : no fill: the network has no ad for unit "
                     "heft-test-rewarded"),
        std::string::npos)
        << run.err;
}

} // namespace
} // namespace heft::test
