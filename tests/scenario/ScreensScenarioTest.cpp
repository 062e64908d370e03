// The screens through the real binary from a fresh profile: the loading screen is drawn from
// the first frames (an offscreen window's first picture is its sky, not an empty window),
// counts at 4 s and is gone by 8 s with OnAnimationEndLoading posted once, the main overlay
// shows the money, the settings popup opens by its control's name with the game paused, and the
// sound toggle writes the profile. A bot's hole game is heard: its music and its captures. The
// strongman in the screens' corner takes his other idle pose at each loading end.

#include "tests/support/HeftProcess.h"
#include "tests/support/Picture.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace heft::test {
namespace {

using nlohmann::json;

const json* FindControl(const json& dump, const std::string& name) {
    for (const json& item : dump["ui"])
        if (item["name"] == name) return &item;
    return nullptr;
}

TEST(ScreensScenarioTest, AFreshProfileSeesTheLoadingScreenThenTheOverlayAndItsSettings) {
    TempDir data;
    const std::string script = R"({"cmd":"wait","seconds":0.05}
{"cmd":"dump"}
{"cmd":"wait","seconds":3.95}
{"cmd":"dump"}
{"cmd":"wait","seconds":4}
{"cmd":"dump"}
{"cmd":"tap","target":"OpenSetting"}
{"cmd":"dump"}
{"cmd":"tap","target":"BtnSound"}
{"cmd":"dump"}
)";
    const HeftRun run = RunHeft({"--headless", "--data-dir", data.str()}, script, data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << run.out;

    const json& first = dumps[0]["game"];
    EXPECT_EQ(first["state"], "None");
    EXPECT_EQ(first["screens"]["UILoading"], true) << "while the first state waits its three seconds";
    EXPECT_EQ(first["screens"]["UIMain"], false);
    ASSERT_NE(FindControl(dumps[0], "Progress"), nullptr);
    EXPECT_EQ((*FindControl(dumps[0], "Progress"))["text"], "0%");

    const json& at4 = dumps[1]["game"];
    EXPECT_EQ(at4["state"], "SceneAttackHole");
    EXPECT_EQ(at4["screens"]["UILoading"], true);
    EXPECT_GE(at4["loading"]["valueLoad"].get<double>(), 1);
    EXPECT_LE(at4["loading"]["valueLoad"].get<double>(), 100);
    EXPECT_EQ(at4["audio"]["music"], "music_hole");

    const json& at8 = dumps[2]["game"];
    EXPECT_EQ(at8["screens"]["UILoading"], false);
    EXPECT_EQ(at8["loading"]["ends"], 1) << "OnAnimationEndLoading posted once";
    EXPECT_EQ(at8["screens"]["UIMain"], true);
    EXPECT_EQ(at8["toast"], nullptr);
    ASSERT_NE(FindControl(dumps[2], "txtMoney"), nullptr);
    EXPECT_EQ((*FindControl(dumps[2], "txtMoney"))["text"], "0");
    EXPECT_EQ(dumps[2]["activeScene"], 1);

    EXPECT_EQ(dumps[3]["game"]["screens"]["PopupSetting"], true);
    EXPECT_EQ(dumps[3]["timeScale"], 0.0);
    EXPECT_EQ(dumps[3]["game"]["hole"]["isStartGame"], false) << "a tap on a control does not start play";
    EXPECT_EQ(dumps[4]["profile"]["Sound"], 0.0);
    EXPECT_EQ(dumps[4]["profile"]["CountPlayGame"], 1) << "the profile shows every stored key";
}

TEST(ScreensScenarioTest, TheFirstPictureOfAWindowIsTheLoadingScreen) {
    TempDir data;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string shot = data.File("first.png");
    const HeftRun run =
        RunHeft({"--data-dir", data.str()},
                "{\"cmd\":\"screenshot\",\"path\":\"" + shot + "\"}\n{\"cmd\":\"quit\"}\n", data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture picture(shot);
    ASSERT_TRUE(picture.loaded()) << run.err;
    const int w = picture.width(), h = picture.height();
    // The sky above (blue over green and red), the grass of the hills below.
    const auto sky = [](const Pixel& p) { return p.b > p.r + 40 && p.b > p.g && p.b > 150; };
    const auto grass = [](const Pixel& p) { return p.g > p.r + 30 && p.g > p.b + 30; };
    EXPECT_GT(picture.Count(0, h * 3 / 4, w, h, sky), w * h / 4 * 3 / 4)
        << "the top quarter is sky and clouds";
    EXPECT_GT(picture.Count(0, 0, w, h / 20, grass), w * h / 20 * 9 / 10) << "the bottom is grass";
}

TEST(ScreensScenarioTest, ABotsHoleGameIsHeardWithItsMusicAndItsCaptures) {
    TempDir data;
    const HeftRun run = RunHeft({"--headless", "--autoplay", "--test-level", "0", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_FALSE(dumps.empty()) << run.out;
    const json& end = dumps.back()["game"];
    EXPECT_EQ(end["hole"]["weightsLeft"], 0);
    EXPECT_EQ(end["audio"]["music"], "music_hole");
    const json& played = end["audio"]["played"];
    ASSERT_EQ(played.size(), 29u);
    EXPECT_GE(played[19].get<int>(), 20) << "each of the first level's weights was heard absorbed";
    EXPECT_EQ(played[15], 0) << "no knockout in a hole game";
    EXPECT_EQ(played[27], 1) << "the cleared map's WELL DONE, to its fanfare";
    EXPECT_EQ(played[26], 0) << "the first level's clock does not run: no last seconds";
    EXPECT_EQ(played[28], 0) << "no time up on a cleared map";
}

// From a fresh profile the bot plays the first hole game, its duel and back: three loading ends,
// each switching the corner character's idle pose, in the game each loading led to, while he shows
// only with the duel's end screen, never over play.
TEST(ScreensScenarioTest, TheScreensCharacterAlternatesItsIdlePosesAtEachLoadingEndAndShowsOnlyAtTheEnd) {
    TempDir data;
    std::string script;
    for (int i = 0; i < 130; ++i)
        script += "{\"cmd\":\"wait\",\"seconds\":0.5}\n{\"cmd\":\"dump\"}\n";
    const HeftRun run = RunHeft({"--headless", "--autoplay", "--data-dir", data.str()},
                                script + "{\"cmd\":\"quit\"}\n", data.str());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> seen; // each change of the character's pose or next variant
    int shownAtTheEnd = 0;
    for (const json& dump : run.Dumps()) {
        const json& game = dump["game"];
        ASSERT_TRUE(game.contains("screenCharacter")) << game.dump();
        const bool shown = game["screenCharacter"]["shown"];
        if (game["screens"]["UIEndGame"] == true) {
            EXPECT_TRUE(shown) << "frame " << dump["frame"];
            ++shownAtTheEnd;
        }
        if (shown) {
            EXPECT_EQ(game["state"], "SceneSlap") << "frame " << dump["frame"];
        }
        const json now = {{"pose", game["screenCharacter"]["state"]},
                          {"next", game["screenCharacter"]["idIdle"]},
                          {"in", game["state"]}};
        if (seen.empty() || seen.back()["pose"] != now["pose"] || seen.back()["next"] != now["next"])
            seen.push_back(now);
    }
    EXPECT_GT(shownAtTheEnd, 0) << "the end screen was seen";
    ASSERT_GE(seen.size(), 4u) << json(seen).dump();
    EXPECT_EQ(seen[0]["next"], 0) << "before any loading end";
    const struct {
        const char* pose;
        int next;
        const char* in;
    } ends[] = {{"Idle0", 1, "SceneAttackHole"}, {"Idle1", 0, "SceneSlap"}, {"Idle0", 1, "SceneAttackHole"}};
    for (std::size_t i = 0; i < std::size(ends); ++i) {
        SCOPED_TRACE("loading end " + std::to_string(i + 1));
        EXPECT_EQ(seen[i + 1], (json{{"pose", ends[i].pose}, {"next", ends[i].next}, {"in", ends[i].in}}));
    }
}

} // namespace
} // namespace heft::test
