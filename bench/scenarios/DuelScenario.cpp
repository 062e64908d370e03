/*
 * Loads the content with a preset level and power, installs the game, then adds an object whose
 * behaviour plays the player's side. On each player turn that behaviour draws one delay, waits it
 * out and slaps.
 */
#include "bench/scenarios/DuelScenario.h"

#include "bench/scenarios/ScenarioGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/GameSetup.h"
#include "game/bots/SlapAim.h"
#include "game/duel/PowerBar.h"
#include "game/duel/SlapController.h"

namespace heft::bench {

namespace {

constexpr int kLevel = 12;
constexpr float kPower = 52000;

// Taps as the HUD's slap button does, on each player turn.
class DuelDriver : public Behaviour {
public:
    void Update() override {
        SlapController* duel = SlapController::instance;
        if (!duel) return;
        if (duel->statusSlap != StatusSlap::PlayerReadySlap) {
            // Forgets the old start, so the next player turn draws a new delay.
            turnStart_ = -1;
            return;
        }
        const double now = Time::GameTime();
        if (turnStart_ < 0) {
            turnStart_ = now;
            tapAfter_ = aim_.TapTime(engine().random);
        }
        const float sweep = static_cast<float>(now - turnStart_);
        // The section follows this frame's sweep, not tapAfter_: at 60 frames a second a delay of
        // 0.81 s taps on frame 49, at about 0.817 s.
        if (sweep >= tapAfter_) duel->Slap(PowerBar::SectionAt(PowerBar::ArrowX(sweep)));
    }

private:
    SlapAim aim_;
    double turnStart_ = -1; // game time the bar appeared; -1 outside the player's turn
    float tapAfter_ = 0;
};

} // namespace

bool BuildDuelScenario(Engine& engine, bool withRenderer) {
    GameLaunch launch;
    launch.testLevel = kLevel;
    launch.duelPower = kPower;
    std::optional<GameContent> content = LoadGameContent(launch);
    if (!content) return false;
    InstallScenarioGame(engine, std::move(*content), withRenderer);
    CreateGameObject("DuelDriver")->AddComponent<DuelDriver>();
    return true;
}

} // namespace heft::bench
