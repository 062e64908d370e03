/*
 * Builds the whole game inside the test process and steps it by hand to a chosen duel. The
 * constructor installs the systems and copies the shipped content; StartDuel then writes the level
 * and power into that copy, installs the game and runs frames until the player's first turn.
 * RunUntil is the loop under every wait here. The accessors go through the controllers' static
 * instances without checking them, so they need a started duel.
 */
#include "tests/support/DuelGame.h"

#include "app/SystemTable.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/GameSetup.h"
#include "game/duel/SlapController.h"
#include "game/screens/BaseUI.h"
#include "game/screens/UIController.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/UIMinigameSlap.h"
#include "game/screens/UINewWeight.h"
#include "tests/support/ShippedContent.h"

#include <SDL.h>
#include <cstdlib>

namespace heft::test {
namespace {

template <typename Screen>
Screen& Find() {
    // The result is a reference and cannot report a missing screen, so that case aborts the whole
    // test program.
    Screen* screen = UIController::instance->gameObject().GetComponentInChildren<Screen>(true);
    if (!screen) std::abort();
    return *screen;
}

} // namespace

DuelGame::DuelGame(Drawing drawing, AdFill ads) {
    const bool drawn = drawing == Drawing::Offscreen;
    if (drawn) {
        // Set before the window opens, because SDL reads the driver's name when its video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EXPECT_TRUE(window_.Open({.title = "duel", .vsync = false, .hidden = true}));
    }
    SystemSetup systems = SystemSetup::Game(dataDir.str(), true, drawn);
    systems.adFill = ads;
    InstallSystems(engine(), std::move(systems));
    if (drawn) engine().screen = {kWidth, kHeight};
    const GameContent* shipped = ShippedContent();
    // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(shipped) << ShippedContentError();
    if (shipped) content = *shipped;
}

DuelGame::~DuelGame() {
    // An open window marks a drawn run; a headless one leaves the engine to the base destructor.
    if (!window_.isOpen()) return;
    ResetEngine(); // its renderer goes before the window's GL context
    window_.Close();
    SDL_Quit();
}

void DuelGame::StartDuel(int level, float power) {
    content.isTest = true;
    content.idMapTest = level;
    content.duelPowerTest = power;
    InstallGame(engine(), content);
    engine().scenes.BuildPersistent();
    ASSERT_TRUE(RunUntil(
        [] {
            // The instance is tested first because it is null until the duel's controller exists.
            return SlapController::instance &&
                   SlapController::instance->statusSlap == StatusSlap::PlayerReadySlap;
        },
        15))
        << "the duel opens after its loading screen";
}

bool DuelGame::RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = Time::GameTime() + seconds;
    // The condition is tested before the deadline, so one that already holds costs no frame and
    // one met in the last frame still counts.
    while (!done()) {
        if (Time::GameTime() >= end) return false;
        Step();
    }
    return true;
}

bool DuelGame::RunToEndScreen(double seconds) {
    return RunUntil([this] { return Shown("UIEndGame"); }, seconds);
}

SlapController& DuelGame::controller() {
    return *SlapController::instance;
}
UIMinigameSlap& DuelGame::hud() {
    return Find<UIMinigameSlap>();
}
UIEndGame& DuelGame::endGame() {
    return Find<UIEndGame>();
}
UINewWeight& DuelGame::newWeight() {
    return Find<UINewWeight>();
}

bool DuelGame::Shown(const char* screen) {
    heft::Transform* root = UIController::instance->transform().Find(screen);
    // An unknown name gives false, just like a hidden screen.
    const BaseUI* ui = root ? root->gameObject().GetComponent<BaseUI>() : nullptr;
    return ui && ui->IsShown();
}

} // namespace heft::test
