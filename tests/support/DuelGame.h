#pragma once
// The whole game entered at a level's duel, as `--test-level N --duel-power P` enters it: the
// shipped content, the persistent scene with every screen and service, the loading screen, and
// the duel's scene loaded by the scene flow. Headless, or drawn by the real GL renderer under
// SDL's offscreen driver at a phone's portrait shape. The tests play through the real controls
// (TapControl) or call the screens' handlers, as their buttons do.

#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/Window.h"
#include "game/content/GameContent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <functional>

class UIMinigameSlap;
class UIEndGame;
class UINewWeight;
class SlapController;

namespace heft::test {

class DuelGame : public EngineFixture {
protected:
    enum class Drawing { Headless, Offscreen };
    static constexpr int kWidth = 540, kHeight = 960; // the drawn window's portrait shape

    explicit DuelGame(Drawing drawing = Drawing::Headless, AdFill ads = AdFill::Fill);
    ~DuelGame() override;

    // Starts the game at level `level`'s duel with total power `power` and runs until the duel has
    // opened (the player's first turn). `content` may be changed before.
    void StartDuel(int level, float power);
    // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // Runs until the duel's result and then until the end screen has shown.
    bool RunToEndScreen(double seconds = 60);

    SlapController& controller();
    UIMinigameSlap& hud();
    UIEndGame& endGame();
    UINewWeight& newWeight();
    bool Shown(const char* screen);

    GameContent content;
    TempDir dataDir;

private:
    Window window_; // open when drawn
};

} // namespace heft::test
