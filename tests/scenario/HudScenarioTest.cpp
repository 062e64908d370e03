// The hole game's screens through the real binary, from stored profiles: the upgrades bought
// with money, for an ad through the ad card and AdClose, or refused with a toast when no ad
// fills; the badges after a purchase and at the top level; the groups on the first and on a
// bonus level; a boost's ad failing or completing; the time-up screen's countdown into the duel
// (waited out, declined, or a revive and a second time-up), with analytics.jsonl holding the
// level's events; the bonus payout; and the tutorial, once, on the second level.

#include "tests/support/HeftProcess.h"
#include "tests/support/SourcePath.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace heft::test {
namespace {

using nlohmann::json;

// Scripts are newline-separated JSON commands joined by plain concatenation, so each fragment ends
// in a newline; without it the next command would run onto the same line. Eight seconds take the
// game past its loading, the Tutorial's first delay included.
constexpr const char* kAfterLoading = R"({"cmd":"wait","seconds":8}
)";
// Play is started by a tap at a point of the screen, not on a named control. The 1.5 s wait counts
// towards the play time, which matters where a test works out when the level's time runs out.
constexpr const char* kStartPlay = R"({"cmd":"tap","x":540,"y":1500}
{"cmd":"wait","seconds":1.5}
)";
constexpr const char* kDump = "{\"cmd\":\"dump\"}\n";

// Whether the dump lists a control of that name among those drawn.
bool Shown(const json& dump, const std::string& name) {
    // The dump is const, so operator[] cannot add a missing key: "ui" has to be in the dump, and
    // "name" in each item.
    for (const json& item : dump["ui"])
        if (item["name"] == name) return true;
    return false;
}

// The stored state a test starts from. Levels count from zero, so the default of 1 is the second
// level, and tutorialStep 3 means the tutorial is finished and does not cover the buttons. Tests
// name just the fields they change, and designated initializers must keep the order of declaration
// here.
struct Profile {
    int level = 1;
    double money = 0;
    int timer = 0;
    int tutorialStep = 3;
};

// Writes prefs.json in the form the binary loads. Money is stored as text, and the cast to a whole
// number drops any fraction: 1e9 becomes "1000000000", where std::to_string on the double would
// give "1000000000.000000".
void WriteProfile(const TempDir& data, const Profile& p) {
    const json prefs = {{"format", 1},
                        {"int",
                         {{"CountPlayGame", 3},
                          {"TutorialStep", p.tutorialStep},
                          {"LevelTimer", p.timer},
                          {"LevelSize", 0},
                          {"LevelPower", 0},
                          {"LevelCurrent", p.level},
                          {"Attempt", 1}}},
                        {"string", {{"Money", std::to_string(static_cast<long long>(p.money))}}}};
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the binary is started.
    std::ofstream(data.File("prefs.json")) << prefs.dump();
}

// Writes the profile and then runs the binary on the same folder, with the extra arguments after
// the usual ones. Each call replaces prefs.json, so a second run that has to go on from what the
// first one saved must call RunHeft itself.
HeftRun RunFrom(const TempDir& data, const Profile& profile, const std::string& script,
                std::vector<std::string> extra = {}) {
    WriteProfile(data, profile);
    std::vector<std::string> args = {"--headless", "--data-dir", data.str()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHeft(args, script, data.str());
}

// Accepts the amount as text or as a number, so the tests can compare it as a double whichever
// form the dump uses.
double Money(const json& dump) {
    const json& money = dump["profile"]["Money"];
    return money.is_string() ? std::stod(money.get<std::string>()) : money.get<double>();
}

// Returns a reference into the dump, which must outlive it. The name is the HUD's own, such as
// "Timer", not the button's "ButtonTimer".
const json& Upgrade(const json& dump, const char* name) {
    return dump["game"]["hud"]["upgrades"][name];
}

// Reads one JSON object per line, in the order written. A file that was never created gives an
// empty list, while a line that does not parse throws and so fails the test.
std::vector<json> AnalyticsLines(const TempDir& data) {
    std::vector<json> lines;
    std::ifstream in(data.File("analytics.jsonl"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}

// Only the Timer is bought, but the three upgrades draw on the same money: once it falls from 100
// to 0, the Size and Power badges must change as well, though their own levels have not moved.
TEST(HudScenarioTest, AnUpgradeIsPaidWithMoneyAndEveryBadgeIsRecomputed) {
    TempDir data;
    // 100 is the first row's price: the money pays exactly, then is short of the next prices.
    const HeftRun run = RunFrom(data, {.money = 100},
                                std::string(kAfterLoading) + kDump +
                                    "{\"cmd\":\"tap\",\"target\":\"ButtonTimer\"}\n" + kDump);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    // The screen counts levels from one: stored level 1 reads "2", and in the same way a stored
    // LevelTimer of 0 reads "Lv.1".
    EXPECT_EQ(dumps[0]["game"]["hud"]["level"], "2");
    EXPECT_EQ(dumps[0]["game"]["hud"]["attempt"], "ATTEMPT: 1");
    EXPECT_EQ(dumps[0]["game"]["hud"]["groups"]["upgrades"], true);
    EXPECT_EQ(dumps[0]["game"]["hud"]["groups"]["boosts"], false);
    for (const char* name : {"Timer", "Size", "Power"}) {
        EXPECT_EQ(Upgrade(dumps[0], name)["badge"], "price") << name << ": money equal to the price pays";
        EXPECT_EQ(Upgrade(dumps[0], name)["price"], "100") << name;
    }
    EXPECT_EQ(Upgrade(dumps[0], "Timer")["level"], "Timer: Lv.1");

    EXPECT_EQ(dumps[1]["profile"]["LevelTimer"], 1);
    EXPECT_EQ(Money(dumps[1]), 0);
    EXPECT_EQ(Upgrade(dumps[1], "Timer")["level"], "Timer: Lv.2");
    EXPECT_EQ(Upgrade(dumps[1], "Timer")["price"], "650");
    for (const char* name : {"Timer", "Size", "Power"})
        EXPECT_EQ(Upgrade(dumps[1], name)["badge"], "ad") << name << " after the money was spent";
}

// The text is the stored level plus one until the top: 9 reads "Lv.10", and after the purchase 10
// still reads "Lv.10" and not "Lv.11". The second tap is made with plenty of money left, so it is
// the top level, not the price, that stops it.
TEST(HudScenarioTest, TheTopLevelShowsTheMaxBadgeAndKeepsItsLastLevelText) {
    TempDir data;
    const std::string tap = "{\"cmd\":\"tap\",\"target\":\"ButtonTimer\"}\n";
    const HeftRun run = RunFrom(data, {.money = 1e9, .timer = 9},
                                std::string(kAfterLoading) + kDump + tap + kDump + tap + kDump);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    EXPECT_EQ(Upgrade(dumps[0], "Timer")["level"], "Timer: Lv.10");
    EXPECT_EQ(Upgrade(dumps[0], "Timer")["badge"], "price");
    EXPECT_EQ(dumps[1]["profile"]["LevelTimer"], 10);
    EXPECT_EQ(Upgrade(dumps[1], "Timer")["badge"], "max");
    EXPECT_EQ(Upgrade(dumps[1], "Timer")["level"], "Timer: Lv.10");
    EXPECT_EQ(dumps[2]["profile"]["LevelTimer"], 10) << "a press at the top buys nothing";
    EXPECT_EQ(Money(dumps[2]), Money(dumps[1]));
}

// The first dump is taken with the card open and shows that nothing is given yet. The wait after
// AdClose is in real time and longer than the half second between an ad's close and its
// completion, so the reward has arrived by the second dump.
TEST(HudScenarioTest, WithTooLittleMoneyTheUpgradeComesThroughTheAdCard) {
    TempDir data;
    const std::string script = std::string(kAfterLoading) + R"({"cmd":"tap","target":"ButtonTimer"}
{"cmd":"dump"}
{"cmd":"tap","target":"AdClose"}
{"cmd":"wait","seconds":1,"realtime":true}
{"cmd":"dump"}
)";
    const HeftRun run = RunFrom(data, {.money = 0}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_EQ(dumps[0]["ads"]["state"], "Showing");
    EXPECT_EQ(dumps[0]["profile"]["LevelTimer"], 0);
    EXPECT_EQ(dumps[1]["profile"]["LevelTimer"], 1) << "closed early, the ad still completes";
    EXPECT_EQ(dumps[1]["ads"]["completed"], 1);
    EXPECT_EQ(Money(dumps[1]), 0);
    EXPECT_EQ(Upgrade(dumps[1], "Timer")["level"], "Timer: Lv.2");
}

TEST(HudScenarioTest, WithNoAdToFillTheUpgradeShowsTheToastAndChangesNothing) {
    TempDir data;
    const HeftRun run =
        RunFrom(data, {.money = 0},
                std::string(kAfterLoading) + "{\"cmd\":\"tap\",\"target\":\"ButtonTimer\"}\n" + kDump,
                {"--ads", "nofill"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    EXPECT_EQ(dumps[0]["game"]["toast"], "Ads not available!");
    EXPECT_EQ(dumps[0]["profile"]["LevelTimer"], 0);
    EXPECT_EQ(Money(dumps[0]), 0);
    EXPECT_NE(dumps[0]["ads"]["state"], "Showing");
}

// Level 4 is a bonus level. The large sum of money rules out a lack of money as the reason the
// upgrades are absent, and each level is dumped both before and during play.
TEST(HudScenarioTest, TheFirstLevelAndBonusLevelsShowNoUpgradesNorBoosts) {
    for (const int level : {0, 4}) {
        TempDir data;
        const HeftRun run = RunFrom(data, {.level = level, .money = 100000},
                                    std::string(kAfterLoading) + kDump + kStartPlay + kDump);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 2u) << run.out;
        EXPECT_EQ(dumps[0]["game"]["hud"]["groups"]["upgrades"], false) << "level " << level;
        // Shows that the tap did start play; otherwise the checks below would only repeat those
        // made before the start.
        EXPECT_EQ(dumps[1]["game"]["hole"]["isStartGame"], true) << "level " << level;
        EXPECT_EQ(dumps[1]["game"]["hud"]["groups"]["upgrades"], false) << "level " << level;
        EXPECT_EQ(dumps[1]["game"]["hud"]["groups"]["boosts"], false) << "level " << level;
        // The expected value depends on the level: the top group is shown on level 0 and hidden on
        // level 4.
        EXPECT_EQ(dumps[1]["game"]["hud"]["groups"]["top"], level == 0) << "level " << level;
    }
}

// The failing mode is set after play has begun, and a real-time wait follows each change of mode
// before the press that counts. The speed button is pressed on both sides of the second wait, yet
// the test expects a single completed ad.
TEST(HudScenarioTest, AFailedBoostAdKeepsItsButtonAndACompletedOneHidesIt) {
    TempDir data;
    const std::string script = std::string(kAfterLoading) + kStartPlay + R"({"cmd":"ads","mode":"failopen"}
{"cmd":"wait","seconds":1.1,"realtime":true}
{"cmd":"tap","target":"ButtonMagnet"}
{"cmd":"wait","seconds":0.2}
{"cmd":"dump"}
{"cmd":"ads","mode":"fill"}
{"cmd":"tap","target":"ButtonBoostSpeed"}
{"cmd":"wait","seconds":1.1,"realtime":true}
{"cmd":"tap","target":"ButtonBoostSpeed"}
{"cmd":"tap","target":"AdClose"}
{"cmd":"wait","seconds":1,"realtime":true}
{"cmd":"dump"}
)";
    const HeftRun run = RunFrom(data, {}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_TRUE(Shown(dumps[0], "ButtonMagnet")) << "the ad failed to open";
    EXPECT_EQ(dumps[1]["ads"]["completed"], 1);
    EXPECT_FALSE(Shown(dumps[1], "ButtonBoostSpeed")) << "taken for the run";
    EXPECT_TRUE(Shown(dumps[1], "ButtonMagnet"));
    EXPECT_TRUE(Shown(dumps[1], "ButtonAddTimer"));
}

// A second request in the half second between an ad's close and its completion fails at once
// (the next ad is still loading), and the completion still goes to the button whose ad was
// watched: the magnet is taken, the speed boost is not.
TEST(HudScenarioTest, ABoostAskedForBeforeTheLastAdsCompletionFailsAndTheWatchedOneIsStillGiven) {
    TempDir data;
    const std::string script =
        std::string(kAfterLoading) + kStartPlay + kDump + R"({"cmd":"tap","target":"ButtonMagnet"}
{"cmd":"wait","seconds":0.2,"realtime":true}
{"cmd":"tap","target":"AdClose"}
{"cmd":"tap","target":"ButtonBoostSpeed"}
{"cmd":"dump"}
{"cmd":"wait","seconds":1,"realtime":true}
{"cmd":"dump"}
)";
    const HeftRun run = RunFrom(data, {}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    EXPECT_EQ(dumps[1]["game"]["toast"], "Ads not available!") << "the speed boost's request failed at once";
    EXPECT_EQ(dumps[1]["ads"]["completed"], 0) << "within the half second";
    EXPECT_EQ(dumps[2]["ads"]["completed"], 1);
    EXPECT_FALSE(Shown(dumps[2], "ButtonMagnet")) << "the watched ad's boost is taken";
    // The hidden button shows only that the boost was used up; the wider view against the dump
    // taken before the ad shows that the magnet was applied.
    EXPECT_GT(dumps[2]["game"]["hole"]["viewRadius"].get<double>(),
              dumps[0]["game"]["hole"]["viewRadius"].get<double>());
    EXPECT_TRUE(Shown(dumps[2], "ButtonBoostSpeed")) << "the failed request gives nothing";
}

// Dumps every quarter second of game time for `seconds`.
std::string DumpEvery(double seconds) {
    // Each wait comes before its dump, so the first sample is a quarter second in. 0.25 is exact
    // in binary, so the count is too: DumpEvery(16) gives 64 dumps and DumpEvery(1.5) gives 6. An
    // event is seen up to 0.25 s late, which is why the tests allow 0.26.
    std::string script;
    for (double t = 0; t < seconds; t += 0.25)
        script += "{\"cmd\":\"wait\",\"seconds\":0.25}\n{\"cmd\":\"dump\"}\n";
    return script;
}

// The time of the first dump whose time-up screen shows the revive offer at `countdown` (or
// the countdown at 0, where the offer has closed).
double OfferShownAt(const std::vector<json>& dumps, std::size_t from = 0,
                    const std::string& countdown = "5") {
    // The search starts at `from`, so a test that dumps an earlier state first can look for a
    // later time-up alone. The result is the game time of a sample, so it can lie up to one
    // sampling step after the change itself.
    for (std::size_t i = from; i < dumps.size(); ++i) {
        const json& timeUp = dumps[i]["game"]["timeUp"];
        const bool offered = timeUp["reviveShown"] == true || countdown == "0"; // 0 closes the offer
        if (offered && timeUp["countdown"] == countdown) return dumps[i]["gameTime"];
    }
    // Game time is not negative, so -1 marks "not found". Callers either assert a positive value
    // first or subtract, in which case the -1 falls far outside the tolerance and fails the check.
    return -1;
}

// Game time of the first dump in the duel, or -1 if none is. It uses the same clock and sampling
// as OfferShownAt, so the two can be subtracted.
double FirstTimeInDuel(const std::vector<json>& dumps) {
    for (const json& dump : dumps)
        if (dump["game"]["state"] == "SceneSlap") return dump["gameTime"];
    return -1;
}

TEST(HudScenarioTest, LeftToRunOutTheCountdownGoesFromFiveToZeroAndTheDuelFollowsSevenSecondsAfter) {
    TempDir data;
    // The first row's 32 s run out about 34 s after play starts.
    const std::string script =
        std::string(kAfterLoading) + kStartPlay + R"({"cmd":"tap","target":"ButtonZoomCam"}
{"cmd":"tap","target":"ButtonMagnet"}
{"cmd":"wait","seconds":0.2,"realtime":true}
{"cmd":"tap","target":"AdClose"}
{"cmd":"wait","seconds":1,"realtime":true}
{"cmd":"wait","seconds":27}
)" + DumpEvery(16);
    // Sampling has to begin before the time runs out, or the first dump would be taken for the
    // moment the offer opened. The waits of 1.5 s and 27 s come before the end at about 34 s, and
    // 16 s of dumps reach past the duel some 7 s later.
    const HeftRun run = RunFrom(data, {.level = 2}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    const double opened = OfferShownAt(dumps);
    ASSERT_GT(opened, 0) << run.out;
    // Step 1 looks for "4" one second after the offer opened, and step 5 looks for "0" five
    // seconds after it.
    for (int step = 1; step <= 5; ++step) {
        const double at = OfferShownAt(dumps, 0, std::to_string(5 - step));
        EXPECT_NEAR(at - opened, step, 0.26) << "the countdown at " << 5 - step;
    }
    const double duel = FirstTimeInDuel(dumps);
    // Five seconds of countdown, then two more with the title before the duel.
    EXPECT_NEAR(duel - opened, 7, 0.26);
    for (const json& dump : dumps) {
        // The title is due once the countdown reaches 0, 5 s after the opening. The 0.3 s on top
        // covers one sampling step, and dumps already in the duel are passed over because the
        // time-up screen no longer applies there.
        if (dump["gameTime"].get<double>() < opened + 5.3 || dump["game"]["state"] == "SceneSlap") continue;
        EXPECT_EQ(dump["game"]["timeUp"]["title"], "TIME UP");
        EXPECT_EQ(dump["game"]["timeUp"]["titleShown"], true);
    }
    // Read from the last dump, so the counts take in the whole run. Exact numbers also catch a
    // sound played twice.
    const json& played = dumps.back()["game"]["audio"]["played"];
    EXPECT_EQ(played[26], 5) << "a tick at each of the last five seconds";
    EXPECT_EQ(played[28], 1) << "the time-up horn as the screen opens";
    EXPECT_EQ(played[27], 0) << "no fanfare: the map was not cleared";

    std::vector<std::string> names;
    for (const json& line : AnalyticsLines(data)) {
        names.push_back(line["name"]);
        // Init_Beacon is exempt from the level check; every other event must carry the level being
        // played.
        if (line["name"] != "Init_Beacon") {
            EXPECT_EQ(line["params"]["levelcurrent"], 2) << line.dump();
        }
    }
    // Checks presence only, not order or number; the exact sequence of button events is checked in
    // the last test.
    for (const char* event : {"StartLevel", "BtnZoom", "BtnAdsMagnet"})
        EXPECT_NE(std::find(names.begin(), names.end(), event), names.end())
            << event << " in " << json(names);
}

TEST(HudScenarioTest, DecliningEntersTheDuelAtOnceAndARevivePlaysOnToAFreshCountdown) {
    const std::string toTimeUp =
        std::string(kAfterLoading) + kStartPlay + "{\"cmd\":\"wait\",\"seconds\":34}\n";
    {
        TempDir data;
        const HeftRun run = RunFrom(
            data, {.level = 2}, toTimeUp + kDump + "{\"cmd\":\"tap\",\"target\":\"BtnNoThank\"}\n" + kDump);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 2u) << run.out;
        // A precondition for the tap on BtnNoThank: 1.5 + 34 s after the start the offer has been
        // open for about 1.5 s of its 5, so the button is still there.
        ASSERT_EQ(dumps[0]["game"]["timeUp"]["reviveShown"], true) << "the time has run out by then";
        EXPECT_EQ(dumps[1]["game"]["state"], "SceneSlap");
    }
    TempDir data;
    // Without the stop, the countdown would reach the duel within 7 s, so the 8 s wait is long
    // enough to prove it stopped. The revive adds 15 s of play: the waits of 8 and 5 s lead up to
    // its end, and the 4 s of dumps cover 13 to 17 s.
    const std::string script = toTimeUp + R"({"cmd":"tap","target":"BtnRevive"}
{"cmd":"tap","target":"AdClose"}
{"cmd":"wait","seconds":1,"realtime":true}
{"cmd":"dump"}
{"cmd":"wait","seconds":8}
{"cmd":"dump"}
{"cmd":"wait","seconds":5}
)" + DumpEvery(4);
    const HeftRun run = RunFrom(data, {.level = 2}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_GT(dumps.size(), 3u) << run.out;
    EXPECT_EQ(dumps[0]["game"]["state"], "SceneAttackHole");
    EXPECT_EQ(dumps[0]["game"]["screens"]["UITimeUp"], false) << "revived";
    EXPECT_EQ(dumps[1]["game"]["state"], "SceneAttackHole") << "the countdown stopped for the ad";
    EXPECT_EQ(dumps[1]["game"]["screens"]["UITimeUp"], false) << "15 s more play";
    // The search starts at index 2, past the two dumps taken during the revived play.
    EXPECT_GT(OfferShownAt(dumps, 2), 0) << "a second time-up opens a fresh countdown";
}

TEST(HudScenarioTest, TheBonusLevelPaysItsRewardForEachPercentOfItsTargetOnce) {
    TempDir data;
    // The bonus level's 32 s run out 33 s after play starts; its screen's button pays, and
    // the next level's hole game loads 3 s later.
    const std::string tap = "{\"cmd\":\"tap\",\"target\":\"ButtonNextStage\"}\n";
    const std::string script = std::string(kAfterLoading) + kStartPlay +
                               "{\"cmd\":\"wait\",\"seconds\":33}\n" + kDump + tap + kDump +
                               "{\"cmd\":\"wait\",\"seconds\":3}\n" + kDump;
    const HeftRun run = RunFrom(data, {.level = 4, .money = 50}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    ASSERT_EQ(dumps[0]["game"]["screens"]["UIBonusLevel"], true) << dumps[0]["game"].dump();
    const double power = dumps[0]["game"]["run"]["totalPowerCurrent"];
    // The target and the reward are read from the game's own data file, so the expected sum
    // follows changes to the content.
    const json row = json::parse(std::ifstream(SourcePath("content/data/game_data.json")))["DataLevel"][4];
    // The share of the target reached, as a percentage, times the reward per percent. With half of
    // TotalPower gathered and a Reward of 2, this is 0.5 * 100 * 2 = 100, added to the 50 in the
    // profile.
    const double reward = power / row["TotalPower"].get<double>() * 100 * row["Reward"].get<double>();
    EXPECT_NEAR(Money(dumps[1]), 50 + reward, 0.01) << "power " << power;
    // The level moves on in the same dump that shows the payment, before the next level has
    // loaded, while the upgrade level and the attempt count stay as they were.
    EXPECT_EQ(dumps[1]["profile"]["LevelCurrent"], 5);
    EXPECT_EQ(dumps[1]["profile"]["LevelTimer"], 0);
    EXPECT_EQ(dumps[1]["profile"]["Attempt"], 1);
    EXPECT_EQ(dumps[2]["game"]["state"], "SceneAttackHole");
    EXPECT_EQ(dumps[2]["game"]["screens"]["UIBonusLevel"], false) << "the next level loads";
    // Returns a copy of the item. If the button is not listed the result is a null value, on which
    // ["text"] yields null, so the comparison fails as an ordinary check.
    const auto claim = [](const json& dump) {
        for (const json& item : dump["ui"])
            if (item["name"] == "ButtonNextStage") return item;
        return json();
    };
    EXPECT_EQ(claim(dumps[0])["text"], "CLAIM");
    EXPECT_EQ(claim(dumps[0])["interactable"], true);
    EXPECT_EQ(claim(dumps[1])["text"], "CLAIMED") << "shown as spent for its 3 s stay";
    EXPECT_EQ(claim(dumps[1])["interactable"], false);
    EXPECT_NEAR(Money(dumps[2]), Money(dumps[1]), 0.01) << "paid once";
}

// Each wait of 1.2 s is longer than the 1 s before the next step's copy appears, so every tap
// meets its own step. The money covers all three purchases, so no ad card gets in the way.
TEST(HudScenarioTest, TheTutorialShowsOnceOnTheSecondLevel) {
    TempDir data;
    const std::string script = std::string(kAfterLoading) + R"({"cmd":"dump"}
{"cmd":"tap","target":"ButtonTimer"}
{"cmd":"wait","seconds":1.2}
{"cmd":"tap","target":"ButtonSize"}
{"cmd":"wait","seconds":1.2}
{"cmd":"tap","target":"ButtonMuscle"}
{"cmd":"wait","seconds":1.2}
{"cmd":"dump"}
)";
    const HeftRun run = RunFrom(data, {.money = 100000, .tutorialStep = 0}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_EQ(dumps[0]["game"]["screens"]["Tutorial"], true);
    EXPECT_EQ(dumps[1]["game"]["screens"]["Tutorial"], false);
    EXPECT_EQ(dumps[1]["profile"]["TutorialStep"], 3);
    EXPECT_EQ(dumps[1]["profile"]["LevelTimer"], 1) << "the copy buys as the real button does";
    EXPECT_EQ(dumps[1]["profile"]["LevelSize"], 1);
    EXPECT_EQ(dumps[1]["profile"]["LevelPower"], 1);

    // Again on the same level: it has been seen.
    const HeftRun again =
        RunHeft({"--headless", "--data-dir", data.str()}, std::string(kAfterLoading) + kDump, data.str());
    // This run was started without RunFrom, so it reads the prefs the first run saved; a rewritten
    // profile would have put the step back to 0.
    ASSERT_EQ(again.exitCode, 0) << again.err;
    ASSERT_EQ(again.Dumps().size(), 1u);
    EXPECT_EQ(again.Dumps()[0]["game"]["screens"]["Tutorial"], false);
}

// The revive's two failures: with no ad ready the toast shows and the countdown runs on to the
// duel; an ad that was ready but fails to open shows the toast and keeps the countdown stopped
// until the player declines.
TEST(HudScenarioTest, ARevivePressedWithNoAdReadyLetsTheCountdownRunOnAndOneThatFailsToOpenStopsIt) {
    // Leaves the offer open for about 1.5 s, so the press on BtnRevive falls inside the
    // five-second countdown.
    const std::string toTimeUp =
        std::string(kAfterLoading) + kStartPlay + "{\"cmd\":\"wait\",\"seconds\":34}\n";
    const std::string revive =
        "{\"cmd\":\"tap\",\"target\":\"BtnRevive\"}\n{\"cmd\":\"wait\",\"seconds\":0.1}\n";
    {
        TempDir data;
        // At most 7 s separate the opening of the offer from the duel, so 8 s of dumps after the
        // press hold both the 0 and the duel.
        const HeftRun run = RunFrom(data, {.level = 2}, toTimeUp + kDump + revive + kDump + DumpEvery(8),
                                    {"--ads", "nofill"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.Dumps();
        ASSERT_GT(dumps.size(), 3u) << run.out;
        ASSERT_EQ(dumps[0]["game"]["timeUp"]["reviveShown"], true);
        EXPECT_EQ(dumps[1]["game"]["toast"], "Ads not available!");
        EXPECT_GT(OfferShownAt(dumps, 1, "0"), 0) << "the countdown ran on to 0";
        EXPECT_GT(FirstTimeInDuel(dumps), 0) << "and the duel followed";
    }
    TempDir data;
    const HeftRun run = RunFrom(data, {.level = 2},
                                toTimeUp + kDump + revive + kDump + "{\"cmd\":\"wait\",\"seconds\":8}\n" +
                                    kDump + "{\"cmd\":\"tap\",\"target\":\"BtnNoThank\"}\n" + kDump,
                                {"--ads", "failopen"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 4u) << run.out;
    const json& opened = dumps[0]["game"]["timeUp"];
    EXPECT_EQ(dumps[1]["game"]["toast"], "Ads not available!");
    const json& later = dumps[2]["game"];
    EXPECT_EQ(later["state"], "SceneAttackHole") << "8 s on, no duel: the countdown stopped";
    EXPECT_EQ(later["timeUp"]["reviveShown"], true);
    // The press comes straight after the first dump, so the count at which it stopped is the one
    // shown there, and it must not have moved 8 s later.
    EXPECT_EQ(later["timeUp"]["countdown"], opened["countdown"]);
    EXPECT_EQ(dumps[3]["game"]["state"], "SceneSlap") << "declining leads on";
}

// A cleared map: "WELL DONE" and the duel 2 s later, with no countdown on the way.
TEST(HudScenarioTest, AClearedMapSaysWellDoneAndTheDuelFollowsTwoSecondsLaterWithNoCountdown) {
    // No profile is written, so the bot starts on the first level. After 6 s, a minute of play is
    // sampled in 240 dumps, which has to hold both the title and the duel.
    TempDir data;
    const HeftRun run =
        RunHeft({"--headless", "--autoplay", "--data-dir", data.str()},
                "{\"cmd\":\"wait\",\"seconds\":6}\n" + DumpEvery(60) + "{\"cmd\":\"quit\"}\n", data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    double wellDone = -1;
    for (const json& dump : dumps) {
        // Only dumps before the duel are judged; the time-up screen's fields have no bearing on it
        // after that.
        if (dump["game"]["state"] == "SceneSlap") break;
        const json& timeUp = dump["game"]["timeUp"];
        EXPECT_NE(timeUp["reviveShown"], true) << "no revive offered";
        // Only the first dump with the title sets the time, since the title stays up for several
        // samples and a later one would shorten the measured gap.
        if (wellDone < 0 && timeUp["titleShown"] == true) {
            EXPECT_EQ(timeUp["title"], "WELL DONE");
            wellDone = dump["gameTime"];
        }
    }
    ASSERT_GT(wellDone, 0) << "the bot clears the first level";
    EXPECT_NEAR(FirstTimeInDuel(dumps) - wellDone, 2, 0.26);
}

// TutorialStep as the game finds it on the second level: 0 starts the tutorial, 4 to 6 read as
// finished and are rewritten to 3, and 1 to 3 (1 and 2 left by quitting during the tutorial)
// are kept and show nothing.
TEST(HudScenarioTest, TheTutorialStartsOnlyFromStepZeroAndStepsFourToSixAreRewrittenToThree) {
    // The profile keeps its default level, the second, where the tutorial belongs. Step 0 is still
    // 0 in the dump with the tutorial showing, because the script presses nothing and it is a
    // press that moves the step on.
    const struct {
        int found, kept;
        bool shown;
    } cases[] = {{0, 0, true},  {1, 1, false}, {2, 2, false}, {3, 3, false},
                 {4, 3, false}, {5, 3, false}, {6, 3, false}};
    const std::string script = std::string(kAfterLoading) + kDump;
    for (const auto& c : cases) {
        SCOPED_TRACE("TutorialStep " + std::to_string(c.found));
        TempDir data;
        const HeftRun run = RunFrom(data, {.tutorialStep = c.found}, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u) << run.out;
        EXPECT_EQ(dumps[0]["profile"]["TutorialStep"], c.kept);
        EXPECT_EQ(dumps[0]["game"]["screens"]["Tutorial"], c.shown);
    }
}

// Counts where Shown only asks whether there is one: a tutorial copy carries the same name as the
// button it covers, so 1 means the real button alone and 2 means the copy is up too.
int ShownNamed(const json& dump, const std::string& name) {
    int n = 0;
    for (const json& item : dump["ui"])
        n += item["name"] == name ? 1 : 0;
    return n;
}

// With too little money the tutorial's Timer copy asks for the Timer's ad and still moves on;
// each step's copy shows 1.5 s after the loading ends, then 1 s after the press before it.
TEST(HudScenarioTest, TheTutorialsCopyWithTooLittleMoneyAsksForTheAdAndStillMovesOnAtItsDelays) {
    TempDir data;
    // Waits 4 s rather than the usual 8 so that the end of the loading falls among the samples;
    // had it already passed, the first dump would be taken for it and the 1.5 s delay would
    // measure short.
    const std::string script = "{\"cmd\":\"wait\",\"seconds\":4}\n" + DumpEvery(5) +
                               R"({"cmd":"tap","target":"ButtonTimer"}
{"cmd":"dump"}
{"cmd":"tap","target":"AdClose"}
{"cmd":"wait","seconds":0.6,"realtime":true}
)" + DumpEvery(1.5);
    const HeftRun run = RunFrom(data, {.money = 0, .tutorialStep = 0}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    double loadingEnd = -1, copyShown = -1;
    std::size_t pressed = 0;
    // Stops at the first dump with the ad card up, the one taken right after the tap. Twenty dumps
    // come before it, so its index is 20, and 0 can safely stand for "not found".
    for (std::size_t i = 0; i < dumps.size() && !pressed; ++i) {
        const json& game = dumps[i]["game"];
        if (loadingEnd < 0 && game["screens"]["UILoading"] == false) loadingEnd = dumps[i]["gameTime"];
        if (copyShown < 0 && ShownNamed(dumps[i], "ButtonTimer") == 2) copyShown = dumps[i]["gameTime"];
        if (dumps[i]["ads"]["cardShown"] == true) pressed = i;
    }
    ASSERT_GT(loadingEnd, 0) << run.out;
    EXPECT_NEAR(copyShown - loadingEnd, 1.5, 0.26) << "the Timer's copy over the real button";
    ASSERT_GT(pressed, 0u) << "the copy asked for the Timer's ad";
    EXPECT_EQ(dumps[pressed]["profile"]["TutorialStep"], 1) << "and the tutorial moved on";
    const json& after = dumps.back();
    EXPECT_EQ(after["profile"]["LevelTimer"], 1) << "the ad's reward";
    double sizeCopy = -1;
    // Starts after the press, whose game time the 1 s delay is measured from.
    for (std::size_t i = pressed + 1; i < dumps.size() && sizeCopy < 0; ++i)
        if (ShownNamed(dumps[i], "ButtonSize") == 2) sizeCopy = dumps[i]["gameTime"];
    EXPECT_NEAR(sizeCopy - dumps[pressed]["gameTime"].get<double>(), 1.0, 0.26)
        << "the Size step a second later";
}

// Each button's event from its own handler, once per press, with the level it was pressed on:
// the upgrades bought with money and asked for by ad (no ad ready: the event all the same),
// the speed and time boosts, the replay and the revive.
TEST(HudScenarioTest, EachButtonSendsItsOwnEventOnceWithTheCurrentLevel) {
    const std::string upgrades = std::string(kAfterLoading) + R"({"cmd":"tap","target":"ButtonTimer"}
{"cmd":"tap","target":"ButtonSize"}
{"cmd":"tap","target":"ButtonMuscle"}
)";
    // Each case lists the events in the order of its presses. The same three upgrade buttons are
    // pressed with money and without, because the two ways of buying send differently named
    // events.
    const struct {
        Profile profile;
        std::string script;
        std::vector<std::string> events;
    } cases[] = {
        {{.level = 3, .money = 100000},
         upgrades,
         {"ButtonUpgradeTimer", "ButtonUpgradeSize", "ButtonUpgradePower"}},
        {{.level = 3},
         upgrades + kStartPlay + R"({"cmd":"tap","target":"ButtonBoostSpeed"}
{"cmd":"tap","target":"ButtonAddTimer"}
{"cmd":"tap","target":"ButtonRePlay"}
)",
         {"ButtonAdsUpgradeTimer", "ButtonAdsUpgradeSize", "ButtonAdsUpgradePower", "BtnAdsSpeed",
          "BtnAdsTime", "Btnreplay"}},
        {{.level = 3},
         std::string(kAfterLoading) + kStartPlay + R"({"cmd":"wait","seconds":34}
{"cmd":"tap","target":"BtnRevive"}
)",
         {"BtnAdsTimeOut"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events.front());
        TempDir data;
        const HeftRun run =
            RunFrom(data, c.profile, c.script + "{\"cmd\":\"wait\",\"seconds\":0.5}\n", {"--ads", "nofill"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> pressed;
        for (const json& line : AnalyticsLines(data)) {
            const std::string name = line["name"];
            // These two are not sent by a button, so they are left out of the list of presses.
            if (name == "Init_Beacon" || name == "StartLevel") continue;
            pressed.push_back(name);
            // Compares the whole object, so an extra parameter fails as well as a wrong level. The
            // parentheses keep the macro from splitting its argument at the comma inside the
            // braces.
            EXPECT_EQ(line["params"], (json{{"levelcurrent", 3}})) << name;
        }
        // Comparing whole lists checks order and number together: an event sent twice, missing or
        // sent by another button's handler fails here.
        EXPECT_EQ(pressed, c.events);
    }
}

} // namespace
} // namespace heft::test
