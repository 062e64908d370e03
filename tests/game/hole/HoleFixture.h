#pragma once
// A hole game on a small map made in the test: the real content tables and tuning, the
// hole game's real scene builder, physics and the presentation systems (headless), with a
// persistent scene of just the event bus, the data manager and the effect manager with a
// canvas for its floating texts (no game-state timer, no screens); with `withSound`, also the
// sound bank on the null back end and the audio manager, whose play counts tests read.

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/GameContent.h"
#include "game/core/EventID.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <vector>

class AudioManager;
class EffectManager;
class GameAttackHoleManager;
class FieldOfView;
class PlayerMove;
class PlayerScale;

namespace heft::test {

class HoleFixture : public EngineFixture {
protected:
    explicit HoleFixture(bool withSound = false);
    ~HoleFixture() override;

    // A 20 x 20 park with the spawn at (0, -6) facing +z and nothing on it.
    static MapData EmptyMap();
    // A weight of `kind` resting on the floor at (x, z).
    static MapWeight Weight(int kind, float x, float z, bool bonus = false);
    // Builds the hole game on `map` as level `level` (stored as LevelCurrent) and runs its
    // first frames (set-up done, waiting for the first tap).
    void StartHole(const MapData& map, int level = 1, bool bonus = false);
    // A tap on the floor (not on a control): the first one starts play.
    void Tap();
    // Counts posts of a topic (and keeps bool payloads).
    int Posts(EventID id) const;
    const std::vector<bool>& TimeUpPayloads() const { return timeUp_; }
    double LastPostTime(EventID id) const;

    GameAttackHoleManager& manager();
    FieldOfView& cone();
    PlayerMove& move();
    PlayerScale& growth();
    GameObject& player();

    GameContent content;
    EffectManager* effects = nullptr;
    AudioManager* audio = nullptr; // with sound only
    TempDir dataDir;
    PrefStore* prefs = nullptr;
    Input* input = nullptr;

private:
    struct Listener;
    Listener* listener_ = nullptr;
    std::vector<bool> timeUp_;
};

} // namespace heft::test
