#pragma once
// A duel in the real duel scene: the shipped content and tuning, the duel's scene builder,
// physics, animators, sound (the null back end) and the presentation systems (headless, or
// drawn by the real GL renderer under SDL's offscreen driver), with a persistent scene of just
// the event bus, the data manager and the audio manager. A listener records every post the HUD
// and the end screens hear. The tests play the player's turns through SlapController::Slap, as
// the HUD's tap does.

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "game/content/GameContent.h"
#include "game/core/EventID.h"
#include "game/duel/ColorSection.h"
#include "game/duel/MessageUIHpSlap.h"
#include "game/duel/StatusSlap.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <vector>

class SlapController;
class PlayerSlap;
class EnemySlap;

namespace heft::test {

class DuelFixture : public EngineFixture {
protected:
    // A post the listener heard, at `time` seconds of game time.
    struct Post {
        EventID topic = EventID::OnUpdateUISlap;
        double time = 0;
        StatusSlap status = StatusSlap::None; // OnUpdateUISlap
        bool flag = false;                    // OnShowUINewWeight, OnShowUIEndGameSlap
        MessageUIHpSlap hp;                   // OnUpdateHpSlap
    };

    enum class Drawing { Headless, Offscreen };
    explicit DuelFixture(Drawing drawing = Drawing::Headless);
    ~DuelFixture() override;

    // Builds the duel of level `level` (stored as LevelCurrent) for a total power of `power` and
    // size level `levelSize`, and runs its first frames: set up, in Ready.
    void StartDuel(int level, float power, int levelSize = 0);
    // What the loading screen posts when it has run: the duel opens.
    void OpenDuel();
    // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds);

    std::vector<Post> PostsOf(EventID topic) const;
    const std::vector<Post>& posts() const { return posts_; }

    SlapController& controller();
    PlayerSlap& player();
    EnemySlap& enemy();

    GameContent content;
    TempDir dataDir;

private:
    struct Listener;
    std::vector<Post> posts_;
    Window window_; // open when drawn
};

} // namespace heft::test
