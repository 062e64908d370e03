// The screens that close a duel, in the whole game entered at a duel: the end screen's muscle
// line, level advance or extra attempt, the dial and its bands, the two ways to take the reward
// and that neither pays twice, the return to the hole game with the needle stopped; the new
// weight's screen before it after a win that unlocks one; the dial's labels never under its
// needle, and the screen in the dump's list of screens.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/duel/MessageUiResult.h"
#include "game/duel/RewardDial.h"
#include "game/duel/SlapController.h"
#include "game/effects/EffectManager.h"
#include "game/maps/WeightModels.h"
#include "game/screens/BaseUI.h"
#include "game/screens/UIController.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/UINewWeight.h"
#include "game/screens/UIResult.h"
#include "game/services/AdvertManager.h"
#include "tests/support/DuelGame.h"
#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace heft::test {
namespace {

namespace fs = std::filesystem;

// Level 2: TotalPower 1090, Reward 3.3, no new weight; the enemy has 337.9 health and slaps for 299.75.
constexpr int kLevel = 2;
constexpr float kTotalPower = 1090, kReward = 3.3f;
constexpr float kWinPower = 10900; // one slap of 1090 finishes the enemy: 1000 % of TotalPower
constexpr float kLosePower = 10;   // 6.4 health: the first enemy slap finishes the player
// Level 1 unlocks weight 2 when won.
constexpr int kNewWeightLevel = 1;

class DuelEndScreensTest : public DuelGame {
protected:
    explicit DuelEndScreensTest(AdFill ads = AdFill::Fill) : DuelGame(Drawing::Headless, ads) {}
    // Plays the duel to its end screen: the player slaps at once; a loss waits for the enemy.
    void PlayToEndScreen(int level, float power) {
        StartDuel(level, power);
        ASSERT_TRUE(TapControl("BtnSlap"));
        ASSERT_TRUE(RunToEndScreen()) << "the end screen shows 2 s after the fall";
    }
    double Money() { return PlayerPrefSave::Money(); }
    // The events written so far, as "name levelcurrent".
    std::vector<std::string> Events() {
        AnalyticsSink* sink = engine().GetSystem<AnalyticsSink>();
        sink->Flush();
        std::vector<std::string> events;
        std::ifstream in(sink->filePath());
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            if (e["params"].contains("levelcurrent"))
                events.push_back(e["name"].get<std::string>() + " " + e["params"]["levelcurrent"].dump());
        }
        return events;
    }
    int AdsShown() { return AdvertManager::instance->reward->shownCount(); }
};

TEST(UIEndGameTexts, TheMuscleLineGivesTheShareOfTotalPowerInWholePercentHalvesToEven) {
    const struct {
        float share;
        const char* percent;
    } cases[] = {{123.4f, "123"}, {12.5f, "12"}, {13.5f, "14"}, {0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(UIEndGame::MuscleLine(c.share),
                  std::string("MUSCLE POWER: <color=yellow>") + c.percent + "%")
            << c.share;
}

TEST(RewardDialTest, EachNeedleAngleReadsItsBandBothEndsPayingThree) {
    // The pairs 0.1 apart straddle the band edges: 32 still reads 1.5 and 31.9 reads 2, so an edge
    // belongs to the band above it. At the top, 84 itself pays 3 and 83.9 is already down to 1.5.
    const struct {
        float angle, multiplier;
    } cases[] = {{84, 3},  {83.9f, 1.5f},  {32, 1.5f},  {31.9f, 2},  {0, 2},
                 {-27, 2}, {-27.1f, 2.5f}, {-61, 2.5f}, {-61.1f, 3}, {-84, 3}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RewardDial::MultiplierAt(c.angle), c.multiplier) << c.angle;
}

TEST_F(DuelEndScreensTest, AWinAdvancesTheLevelResetsTheUpgradesAndTheNoThanksPaysOnce) {
    StartDuel(kLevel, kWinPower);
    // Non-zero values, so that the zeros expected later prove a reset. The attempt is raised to 3
    // because a fresh save already holds 1, which would pass without any reset.
    PlayerPrefSave::LevelPower(2);
    PlayerPrefSave::LevelSize(3);
    PlayerPrefSave::LevelTimer(4);
    PlayerPrefSave::Attempt(3);
    ASSERT_TRUE(TapControl("BtnSlap"));
    ASSERT_TRUE(RunToEndScreen());
    EXPECT_FALSE(Shown("UINewWeight"));
    EXPECT_EQ(endGame().txtDamage->text, "MUSCLE POWER: <color=yellow>1000%");
    // The percentage itself multiplies the level's reward: 7000 / 700 * 100 = 1000, times 35 gives
    // 35000.
    const float reward = 1000.0f * kReward;
    EXPECT_FLOAT_EQ(endGame().Reward(), reward);
    EXPECT_EQ(endGame().txtRewardOrigin->text, CurrencyManager::Convert(endGame().Reward()));
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), kLevel + 1) << "written as the screen opens";
    EXPECT_EQ(PlayerPrefSave::LevelPower(), 0);
    EXPECT_EQ(PlayerPrefSave::LevelSize(), 0);
    EXPECT_EQ(PlayerPrefSave::LevelTimer(), 0);
    // DataManager holds a LevelSize of its own beside the saved one, and both have to be cleared.
    EXPECT_EQ(DataManager::instance->LevelSize, 0);
    EXPECT_EQ(PlayerPrefSave::Attempt(), 1);

    // Counted just before the tap, so the check is on the one effect added and not on whatever is
    // already playing.
    const int effects = EffectManager::instance->ActiveEffects();
    ASSERT_TRUE(TapControl("btnNothank"));
    EXPECT_NEAR(Money(), reward, 1e-3);
    EXPECT_TRUE(endGame().Paid());
    EXPECT_EQ(EffectManager::instance->ActiveEffects(), effects + 1) << "the coins fly to the counter";
    // The results of these taps are ignored on purpose: whether or not a button still accepts a
    // touch, the money must not change. The second that follows gives a late payment time to show
    // up.
    TapControl("btnNothank");
    TapControl("btnReward");
    RunFor(1);
    EXPECT_NEAR(Money(), reward, 1e-3) << "neither button pays twice";
    EXPECT_EQ(AdsShown(), 0);
    EXPECT_TRUE(Tweens::IsTweening(engine(), &endGame().objArrow->transform())) << "the needle swings on";

    ASSERT_TRUE(RunUntil([] { return GameStateManager::CurrentState() == GameState::SceneAttackHole; }, 2.5));
    // Longer than the 0.5 s fade of a screen, so the end screen has finished hiding before it is
    // checked.
    RunFor(0.6);
    EXPECT_FALSE(Shown("UIEndGame"));
    EXPECT_FALSE(Tweens::IsTweening(engine(), &endGame().objArrow->transform())) << "stopped with the screen";
}

TEST_F(DuelEndScreensTest, ALossPaysTooAndCountsOneMoreAttempt) {
    PlayToEndScreen(kLevel, kLosePower);
    EXPECT_FALSE(endGame().IsWin());
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), kLevel);
    EXPECT_EQ(PlayerPrefSave::Attempt(), 2);
    const float reward = kLosePower / kTotalPower * 100 * kReward;
    EXPECT_FLOAT_EQ(endGame().Reward(), reward);
    ASSERT_TRUE(TapControl("btnNothank"));
    EXPECT_NEAR(Money(), reward, 1e-4);
}

// The level advances as the end screen opens and the reward is paid when it is taken: two saves.
// A run killed between them (the profile it leaves is the file as saved then) is paid the base
// reward at its next start, through OnChangeMoney, so the money ledger agrees; one killed after
// the payment owes nothing, so nothing is paid twice.
TEST_F(DuelEndScreensTest, ARunKilledBetweenTheAdvanceAndThePayoutIsPaidAtTheNextStartAndOnlyOnce) {
    PlayToEndScreen(kLevel, kWinPower);
    const double reward = endGame().Reward();
    Step(); // the frame's end saves the advance
    TempDir killedOnScreen, killedAfterPaying;
    fs::copy_file(dataDir.File("prefs.json"), killedOnScreen.File("prefs.json"));
    ASSERT_TRUE(TapControl("btnNothank"));
    Step();
    fs::copy_file(dataDir.File("prefs.json"), killedAfterPaying.File("prefs.json"));

    for (const TempDir* killed : {&killedOnScreen, &killedAfterPaying}) {
        const bool owed = killed == &killedOnScreen;
        SCOPED_TRACE(owed ? "killed on the end screen" : "killed after the payment");
        const HeftRun next = RunHeft({"--headless", "--data-dir", killed->str(), "--invariants"},
                                     "{\"cmd\":\"wait\",\"seconds\":1}\n{\"cmd\":\"dump\"}\n", killed->str());
        ASSERT_EQ(next.exitCode, 0) << next.err;
        const auto dumps = next.Dumps();
        ASSERT_EQ(dumps.size(), 1u) << next.out;
        const nlohmann::json& profile = dumps[0]["profile"];
        EXPECT_NEAR(std::stod(profile["Money"].get<std::string>()), reward, 1e-3) << "paid once";
        EXPECT_EQ(profile["LevelCurrent"], kLevel + 1);
        EXPECT_FALSE(profile.contains("RewardPending")) << "nothing owed any more";
        EXPECT_EQ(next.err.find("paying it now") != std::string::npos, owed) << next.err;
    }
}

TEST_F(DuelEndScreensTest, ALossSendsLoseSlapAndTheRewardButtonItsOwnEventWithTheLevelPlayed) {
    PlayToEndScreen(kLevel, kLosePower);
    EXPECT_EQ(Events(), std::vector<std::string>{"LoseSlap 2"});
    ASSERT_TRUE(TapControl("btnReward"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"LoseSlap 2", "BtnAdsRewardEndGame 2"}));
    ASSERT_TRUE(TapControl("AdClose"));
    RunFor(1);
    EXPECT_EQ(Events().size(), 2u) << "nothing for the completed ad";
}

TEST_F(DuelEndScreensTest, AWinOnTheLastRowKeepsTheLevelAndStillResetsTheUpgrades) {
    const int last = static_cast<int>(content.dataGame.DataLevel.size()) - 1;
    // Enormous power, so that one slap decides the duel whatever health the last row gives its
    // enemy.
    StartDuel(last, 1e9f);
    PlayerPrefSave::LevelPower(5);
    PlayerPrefSave::LevelTimer(5);
    ASSERT_TRUE(TapControl("BtnSlap"));
    // Whether the last row unlocks a weight depends on the content, so either screen may come
    // first. The new weight's screen has to be closed before the end screen can follow.
    ASSERT_TRUE(RunUntil([&] { return Shown("UIEndGame") || Shown("UINewWeight"); }, 20));
    if (Shown("UINewWeight")) {
        ASSERT_TRUE(TapControl("OnClosePopup"));
    }
    ASSERT_TRUE(RunToEndScreen());
    EXPECT_TRUE(endGame().IsWin());
    // Advancing here would store an index one past the end of DataLevel.
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), last);
    EXPECT_EQ(PlayerPrefSave::LevelPower(), 0);
    EXPECT_EQ(PlayerPrefSave::LevelTimer(), 0);
}

TEST_F(DuelEndScreensTest, TheDialStartsAtThreeSwingsAndTheAdPaysWhatItReadsWhenTheAdIsDone) {
    StartDuel(kLevel, kWinPower);
    ASSERT_TRUE(TapControl("BtnSlap"));
    // The frame the screen opens, the needle stands at 84, where each sweep starts: 3 times.
    ASSERT_TRUE(RunUntil([&] { return endGame().Reward() > 0; }, 8));
    EXPECT_FLOAT_EQ(endGame().NeedleAngle(), 84);
    std::vector<Label*> onDial; // the bands' labels write the decimal mark as Convert beside them
    endGame().objArrow->transform().Parent()->gameObject().GetComponentsInChildren(onDial);
    std::vector<std::string> bands;
    for (const Label* label : onDial)
        if (label->gameObject().name == "Label") bands.push_back(label->text);
    EXPECT_EQ(bands, (std::vector<std::string>{"x1,5", "x2", "x2,5", "x3"}));
    EXPECT_EQ(endGame().txtReward->text, CurrencyManager::Convert(endGame().Reward() * 3.0f));
    RunFor(0.75);
    EXPECT_NEAR(endGame().NeedleAngle(), 84 - 168 * 0.75, 4) << "a sweep a second";
    EXPECT_EQ(endGame().txtReward->text, CurrencyManager::Convert(endGame().Reward() * 2.5f));

    ASSERT_TRUE(TapControl("btnReward"));
    ASSERT_EQ(AdvertManager::instance->reward->state(), AdvertReward::State::Showing);
    ASSERT_TRUE(TapControl("AdClose"));
    // The needle swings on until the ad's completion, which stops it and pays what it reads.
    ASSERT_TRUE(RunUntil([&] { return endGame().Paid(); }, 2));
    const float owed = endGame().RewardVideo();
    EXPECT_FLOAT_EQ(owed, endGame().Reward() * RewardDial::MultiplierAt(endGame().NeedleAngle()));
    EXPECT_NEAR(Money(), owed, 1e-3);
    const float angle = endGame().NeedleAngle();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(endGame().NeedleAngle(), angle) << "stopped where it paid";
    TapControl("btnNothank");
    EXPECT_NEAR(Money(), owed, 1e-3) << "neither button pays twice";
}

// The nearest point of a rectangle to the origin, as a distance.
float Distance(const Rect& r) {
    // Clamping the origin into the rectangle gives its nearest point: for (30, 40)-(50, 60) that
    // is (30, 40), at distance 50. A rectangle holding the origin gives 0. The minimum must not
    // exceed the maximum, as std::clamp requires.
    const Vec2 nearest(std::clamp(0.0f, r.min.x, r.max.x), std::clamp(0.0f, r.min.y, r.max.y));
    return glm::length(nearest);
}

TEST_F(DuelEndScreensTest, TheNeedleReachesNoBandLabelAtAnyAngle) {
    PlayToEndScreen(kLevel, kWinPower);
    const RectTransform& needle = *endGame().objArrow;
    // Turning about its foot, the needle covers no more than a disc of this radius.
    const float reach = glm::length(Vec2(needle.sizeDelta.x / 2, needle.sizeDelta.y));
    const Transform& dial = *needle.transform().Parent();
    int labels = 0;
    for (int i = 0; i < dial.ChildCount(); ++i) {
        const GameObject& child = dial.GetChild(i)->gameObject();
        const auto* label = child.GetComponent<Label>();
        // The needle is itself a child of the dial, as are other parts without text; only the
        // labels are measured.
        if (!label) continue;
        ++labels;
        // The glyphs as drawn, in the dial's units (the dial's centre at the origin), with the
        // outline's width around them.
        const Vec2 at = child.GetComponent<RectTransform>()->anchoredPosition();
        // Starts inside out, so the first vertex sets both corners.
        Rect glyphs{Vec2(1e9f), Vec2(-1e9f)};
        for (const CharInfo& c : label->characters())
            for (const Vec3& v : c.vertices) {
                glyphs.min = glm::min(glyphs.min, at + Vec2(v));
                glyphs.max = glm::max(glyphs.max, at + Vec2(v));
            }
        // Without characters the box would stay inside out and mean nothing to Distance, so the
        // test stops here.
        ASSERT_FALSE(label->characters().empty()) << label->text << " is laid out";
        constexpr float kOutline = 8;
        glyphs.min -= Vec2(kOutline);
        glyphs.max += Vec2(kOutline);
        EXPECT_GT(Distance(glyphs), reach) << label->text << " lies under the needle's sweep";
    }
    // Keeps the loop from passing because it found no labels to measure.
    EXPECT_EQ(labels, 4) << "a label for each band";
}

TEST_F(DuelEndScreensTest, TheDumpListsEveryScreenAndTheEndScreenHiddenThenShown) {
    StartDuel(kLevel, kWinPower);
    // A copy taken before the slap; it does not follow later changes, so the shown state needs a
    // fresh dump at the end.
    const nlohmann::json before = engine().Dump()["game"]["screens"];
    const Transform& canvas = UIController::instance->transform();
    int screens = 0;
    for (int i = 0; i < canvas.ChildCount(); ++i) {
        const GameObject& child = canvas.GetChild(i)->gameObject();
        if (!child.GetComponent<BaseUI>()) continue;
        ++screens;
        EXPECT_TRUE(before.contains(child.name)) << child.name << " is missing from " << before.dump();
    }
    // The loop shows that no screen is missing; equal counts show that the dump lists nothing
    // else.
    EXPECT_EQ(before.size(), static_cast<std::size_t>(screens)) << before.dump();
    // Must be an ASSERT: indexing a const JSON object with a key it lacks is undefined.
    ASSERT_TRUE(before.contains("UIEndGame"));
    EXPECT_EQ(before["UIEndGame"], false);
    ASSERT_TRUE(TapControl("BtnSlap"));
    ASSERT_TRUE(RunToEndScreen());
    EXPECT_EQ(engine().Dump()["game"]["screens"]["UIEndGame"], true);
}

class DuelEndScreensNoAdsTest : public DuelEndScreensTest {
protected:
    DuelEndScreensNoAdsTest() : DuelEndScreensTest(AdFill::NoFill) {}
};

TEST_F(DuelEndScreensNoAdsTest, AnAdThatCannotShowLeavesTheScreenAsItWasAndNoThanksStillPays) {
    PlayToEndScreen(kLevel, kWinPower);
    ASSERT_TRUE(TapControl("btnReward"));
    // With no ad to show, the tap neither pays nor marks the reward as taken, which is what leaves
    // the other button able to pay.
    EXPECT_DOUBLE_EQ(Money(), 0);
    EXPECT_FALSE(endGame().Paid());
    RunFor(0.3);
    EXPECT_TRUE(Tweens::IsTweening(engine(), &endGame().objArrow->transform()));
    ASSERT_TRUE(TapControl("btnNothank"));
    // The plain reward, without the dial's multiplier.
    EXPECT_NEAR(Money(), endGame().Reward(), 1e-3);
}

TEST_F(DuelEndScreensTest, AWinThatUnlocksAWeightShowsItFirstAndItsCloseOpensTheEndScreenOnce) {
    StartDuel(kNewWeightLevel, kWinPower);
    ASSERT_TRUE(TapControl("BtnSlap"));
    ASSERT_TRUE(RunUntil([&] { return Shown("UINewWeight"); }, 6));
    const int weight = content.dataGame.DataLevel[kNewWeightLevel].idNewWeight;
    EXPECT_EQ(newWeight().IdNewWeight(), weight);
    ASSERT_TRUE(newWeight().iconWeight->sprite);
    EXPECT_EQ(newWeight().iconWeight->sprite->name,
              content.DataWeight[static_cast<std::size_t>(weight)].icon);
    ASSERT_TRUE(newWeight().txtName);
    EXPECT_EQ(newWeight().txtName->text, WeightModels::Title(weight)) << "it names the weight";
    EXPECT_FALSE(newWeight().txtName->text.empty());
    EXPECT_FALSE(Shown("UIEndGame"));
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), kNewWeightLevel) << "the new weight's screen stores nothing";

    ASSERT_TRUE(TapControl("OnClosePopup"));
    newWeight().OnClosePopup(); // a second press while it fades out
    ASSERT_TRUE(RunToEndScreen(2));
    EXPECT_TRUE(endGame().IsWin());
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), kNewWeightLevel + 1) << "advanced once";
}

// The second result screen, which the duel does not open: opened as a flow would open it.
TEST_F(DuelEndScreensTest, TheSecondResultScreenShowsThreeSecondsOnAndPaysOnceEitherWay) {
    StartDuel(kLevel, kWinPower);
    auto& result = *UIController::instance->gameObject().GetComponentInChildren<UIResult>(true);
    result.reward = 100;
    const int last = static_cast<int>(content.dataGame.DataLevel.size()) - 1;
    // Set after the duel has started, so that the win posted next would step past the table if the
    // level were not held.
    PlayerPrefSave::LevelCurrent(last);
    Observer::EventDispatcher::Instance().PostEvent(EventID::OnShowUIResult, MessageUiResult{true});
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), last) << "never past the last row";
    // Unlike the end screen, this one counts an attempt on a win too.
    EXPECT_EQ(PlayerPrefSave::Attempt(), 2);
    EXPECT_EQ(result.txtRewardWin->text, "+100");
    RunFor(2.9);
    EXPECT_FALSE(Shown("UIResult"));
    // 3.6 s in all: the 3 s wait, the 0.5 s fade and a little slack.
    RunFor(0.7);
    EXPECT_TRUE(Shown("UIResult"));
    EXPECT_TRUE(result.objWin->activeSelf());
    EXPECT_FALSE(result.objLose->activeSelf());
    ASSERT_TRUE(TapControl("BtnNoThanks"));
    EXPECT_NEAR(Money(), 100, 1e-9);
    result.BtnNoThanks();
    result.BtnAds();
    EXPECT_NEAR(Money(), 100, 1e-9) << "neither button pays twice";
    // The refused BtnAds call must not open an ad either.
    EXPECT_EQ(AdsShown(), 0);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneAttackHole);
}

TEST_F(DuelEndScreensTest, TheSecondResultScreensAdPaysFiveTimesAndReturnsTwoSecondsLater) {
    StartDuel(kLevel, kWinPower);
    auto& result = *UIController::instance->gameObject().GetComponentInChildren<UIResult>(true);
    result.reward = 100;
    Observer::EventDispatcher::Instance().PostEvent(EventID::OnShowUIResult, MessageUiResult{false});
    EXPECT_EQ(PlayerPrefSave::LevelCurrent(), kLevel);
    ASSERT_TRUE(RunUntil([&] { return Shown("UIResult"); }, 4));
    EXPECT_TRUE(result.objLose->activeSelf());
    ASSERT_TRUE(TapControl("BtnAds"));
    ASSERT_TRUE(TapControl("AdClose"));
    ASSERT_TRUE(RunUntil([&] { return Money() > 0; }, 2));
    EXPECT_NEAR(Money(), 500, 1e-9);
    // The payment comes first and the duel's scene stays for now; the 2.2 s below allow for the
    // two-second delay with some slack.
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::SceneSlap);
    ASSERT_TRUE(RunUntil([] { return GameStateManager::CurrentState() == GameState::SceneAttackHole; }, 2.2));
}

} // namespace
} // namespace heft::test
