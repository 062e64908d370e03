// The ad card as the player sees it: a rewarded ad asked for in the running hole game, drawn by
// the real GL renderer under SDL's offscreen driver over the game's screens. Checks the
// backdrop, the card, its button and its close control where the layout puts them, and keeps
// the picture with HEFT_KEEP_SCREENSHOT (the README's docs/ad-overlay.png).

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "game/GameSetup.h"
#include "game/core/GameStateManager.h"
#include "game/services/AdvertManager.h"
#include "tests/support/Picture.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace heft::test {
namespace {

constexpr int kWidth = 540, kHeight = 960; // half the 1080 x 1920 canvas

TEST(AdOverlayPictureTest, TheCardCoversTheHoleGameWithItsButtonAndCloseControl) {
    Log::SetEchoToStderr(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window window;
    ASSERT_TRUE(window.Open({.title = "ad", .width = kWidth, .height = kHeight, .vsync = false, .hidden = true}));
    {
        TempDir data;
        Engine engine;
        window.DrawableSize(engine.screen.width, engine.screen.height);
        SystemSetup systems = SystemSetup::Game(data.str(), true, true);
        systems.audio = false;
        InstallSystems(engine, std::move(systems));
        ASSERT_TRUE(InstallGame(engine, GameLaunch{}));
        engine.scenes.BuildPersistent();
        while (engine.time.time < 4.5) // into the hole game, past its loading screen
            engine.Frame(1.0 / 60.0);
        ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneAttackHole);
        AdvertManager::instance->ShowReward(nullptr, nullptr, "ads magnet");
        for (int i = 0; i < 30; ++i) // half a second into the countdown
            engine.Frame(1.0 / 60.0);
        ASSERT_TRUE(engine.GetSystem<LocalAdNetwork>()->cardShown());
        engine.Render();
        const std::string path = data.File("ad-overlay.png");
        ASSERT_TRUE(engine.GetSystem<GlRenderer>()->Screenshot(path));
        if (const char* keep = std::getenv("HEFT_KEEP_SCREENSHOT"))
            std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
        const Picture png(path);
        ASSERT_TRUE(png.loaded());
        // Canvas units (origin top-left) to the picture's pixels (origin bottom-left).
        const auto at = [&](float x, float y) { return png.At(int(x / 2), kHeight - 1 - int(y / 2)); };

        EXPECT_LT(at(20, 20).Luma(), 60) << "the dark backdrop over the game";
        EXPECT_LT(at(1060, 1900).Luma(), 60);
        const Pixel card = at(100, 1080); // the card's white, left of its headline
        EXPECT_GT(card.Luma(), 240);
        EXPECT_TRUE(at(290, 1590).Like(0x3CC25A, 0.05f, 200)) << "the green button's lower half";
        EXPECT_GT(at(962, 190).Luma(), 200) << "the white cross of AdClose";
        EXPECT_LT(at(962 - 50, 190 - 50).Luma(), 120) << "on its dim disc";
    }
    window.Close();
    SDL_Quit();
}

} // namespace
} // namespace heft::test
