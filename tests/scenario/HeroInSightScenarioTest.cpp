// The strongman in sight through the real binary: the bot plays the first three levels from a
// fresh profile on a 9:16, a 9:20 and a 3:4 screen, and in every moment of play sampled his
// figure (game.hole.playerRect) and his timer ring stay inside the screen and clear of every
// control of the hole game's screen and the main overlay, also where he walks to the map's top
// edge under the counters and the power bar, or to its side under the boosts.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace heft::test {
namespace {

using nlohmann::json;

constexpr double kSampleEvery = 0.5; // seconds of game time between dumps
constexpr double kSampledFor = 150;  // seconds of game time: the three levels and their duels

// Every control shown over the hole game: the main overlay's and the hole game's screen's.
const std::set<std::string> kControls = {"ObjMoney",     "ObjGem",           "OpenSetting",   "LevelBadge",
                                         "txtAttemp",    "PowerBar",         "ButtonRePlay",  "ButtonZoomCam",
                                         "ButtonMagnet", "ButtonBoostSpeed", "ButtonAddTimer"};

struct Box {
    double x, y, w, h; // canvas units, origin top-left
};

Box BoxOf(const json& rect) {
    return {rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()};
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Playing: the hole game's screen shown, the first tap made, the time running, no screen over it.
bool InPlay(const json& dump) {
    const json& game = dump["game"];
    if (game.value("state", "") != "SceneAttackHole" || !game.contains("hole")) return false;
    const json& hole = game["hole"];
    const json& screens = game["screens"];
    return hole.value("isStartGame", false) && !hole.value("outOfTime", true) &&
           hole.contains("playerRect") && screens.value("UIMiniGameAttackHole", false) &&
           !screens.value("UILoading", true) && !screens.value("UITimeUp", true);
}

// The canvas of a screen of `width` x `height` pixels: 1080 wide on one at least as tall as 9:16,
// else 1920 high.
std::pair<double, double> CanvasOf(int width, int height) {
    const double ratio = double(height) / width;
    return ratio >= 1.777 ? std::pair{1080.0, 1080.0 * ratio} : std::pair{1920.0 / ratio, 1920.0};
}

std::string Script() {
    std::string script;
    for (double t = 0; t < kSampledFor; t += kSampleEvery)
        script += "{\"cmd\":\"dump\"}\n{\"cmd\":\"wait\",\"seconds\":" + std::to_string(kSampleEvery) + "}\n";
    return script;
}

struct Shape {
    int width, height;
};

class HeroInSightScenarioTest : public testing::TestWithParam<Shape> {};

TEST_P(HeroInSightScenarioTest, HisFigureAndRingStayClearOfEveryControl) {
    const Shape shape = GetParam();
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const auto [canvasWidth, canvasHeight] = CanvasOf(shape.width, shape.height);
    TempDir data;
    const HeftRun run =
        RunHeft({"--headless", "--autoplay", "--levels", "3", "--window", size, "--data-dir", data.str()},
                Script(), data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int sampled = 0;
    std::set<int> levels;
    for (const json& dump : run.Dumps()) {
        if (!InPlay(dump)) continue;
        ++sampled;
        levels.insert(dump["profile"].value("LevelCurrent", 0));
        const Box figure = BoxOf(dump["game"]["hole"]["playerRect"]);
        std::vector<Box> his = {figure};
        for (const json& item : dump["ui"])
            if (item["name"] == "Ring") his.push_back(BoxOf(item["rect"]));
        for (const json& item : dump["ui"]) {
            if (!kControls.count(item["name"].get<std::string>())) continue;
            for (const Box& part : his)
                EXPECT_FALSE(Overlap(part, BoxOf(item["rect"])))
                    << "at " << dump["gameTime"] << " s on level " << levels.size() << ": his "
                    << (&part == &his.front() ? "figure" : "ring") << " under " << item["name"] << " "
                    << item["rect"] << " (his " << dump["game"]["hole"]["playerRect"] << ")";
        }
        EXPECT_TRUE(figure.x >= 0 && figure.y >= 0 && figure.x + figure.w <= canvasWidth &&
                    figure.y + figure.h <= canvasHeight)
            << "at " << dump["gameTime"] << " s his figure " << dump["game"]["hole"]["playerRect"]
            << " leaves the screen";
    }
    EXPECT_GE(sampled, 75) << "moments of play sampled";
    EXPECT_EQ(levels.size(), 3u) << "the first three levels played";
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeroInSightScenarioTest,
                         testing::Values(Shape{1080, 1920}, Shape{864, 1920}, Shape{1080, 1440}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace heft::test
