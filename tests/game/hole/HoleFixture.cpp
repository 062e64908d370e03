/*
 * Runs the hole game without a renderer, on content the test can change. The constructor installs
 * the systems, copies the shipped content and builds the persistent scene with a listener that
 * counts posted topics; StartHole then writes the test's map into that copy and loads scene 1 from
 * it. The accessors reach through the scene's manager and dereference without a check, so they may
 * be called only after StartHole.
 */
#include "tests/game/hole/HoleFixture.h"

#include "app/SystemTable.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/GameSetup.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerPrefSave.h"
#include "game/effects/EffectManager.h"
#include "game/hole/FieldOfView.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/hole/PlayerMove.h"
#include "game/hole/PlayerScale.h"
#include "game/scenes/AttackHoleScene.h"
#include "game/scenes/PersistentScene.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TextCanvas.h"

#include <map>

namespace heft::test {

using Observer::Callback;
using Observer::EventDispatcherExtension;

// Sits in the persistent scene, so it is already registered when the hole scene's set-up posts its
// first change of level.
struct HoleFixture::Listener : Behaviour {
    std::map<EventID, int> counts;
    std::map<EventID, double> last;
    // Points at the fixture's own list and is set just after AddComponent; OnTimeUp dereferences
    // it unchecked, so no time-up may be posted before then.
    std::vector<bool>* timeUp = nullptr;

    void Note(EventID id) {
        ++counts[id];
        last[id] = Time::GameTime();
    }
    void OnTimeUp(bool cleared) {
        Note(EventID::OnShowUiTimeup);
        timeUp->push_back(cleared);
    }
    void OnBonus() { Note(EventID::OnShowUIBonus); }
    void OnChangeLevel() { Note(EventID::OnChangeLevel); }
    void OnFlash() { Note(EventID::OnChangeColorMaterial); }
    void OnEnable() override {
        EventDispatcherExtension::RegisterListener(this, EventID::OnShowUiTimeup,
                                                   Callback::Of(this, &Listener::OnTimeUp));
        EventDispatcherExtension::RegisterListener(this, EventID::OnShowUIBonus,
                                                   Callback::Of(this, &Listener::OnBonus));
        EventDispatcherExtension::RegisterListener(this, EventID::OnChangeLevel,
                                                   Callback::Of(this, &Listener::OnChangeLevel));
        EventDispatcherExtension::RegisterListener(this, EventID::OnChangeColorMaterial,
                                                   Callback::Of(this, &Listener::OnFlash));
    }
};

HoleFixture::HoleFixture(bool withSound) {
    // The game's systems (all but the renderer, and sound unless asked for) and builders;
    // builders 0 and 1 are replaced below.
    SystemSetup systems = SystemSetup::Game(dataDir.str(), true, false);
    // Must come before InstallSystems, which takes the set-up by move.
    systems.audio = withSound;
    InstallSystems(engine(), std::move(systems));
    prefs = engine().GetSystem<PrefStore>();
    input = engine().GetSystem<Input>();
    EXPECT_TRUE(InstallGame(engine(), GameLaunch{}));
    const GameContent* shipped = ShippedContent();
    // A constructor cannot use ASSERT, so missing content only records a failure and leaves
    // `content` at its defaults.
    EXPECT_TRUE(shipped) << ShippedContentError();
    if (shipped) content = *shipped; // a copy: each test puts its own map in
    engine().scenes.Register(0, "Persistent", [this, withSound](Scene& scene) {
        AddEventDispatcher();
        AddDataManager(content);
        if (withSound) audio = AddAudioManager(content.audio);
        effects = AddEffectManager(scene);
        GiveTextCanvas(*effects);
        listener_ = CreateGameObject("Listener")->AddComponent<Listener>();
        listener_->timeUp = &timeUp_;
    });
    engine().scenes.BuildPersistent();
}

HoleFixture::~HoleFixture() = default;

MapData HoleFixture::EmptyMap() {
    MapData map;
    map.file = "maps/test.json";
    map.width = 20;
    map.depth = 20;
    map.spawnX = 0;
    map.spawnZ = -6;
    return map;
}

MapWeight HoleFixture::Weight(int kind, float x, float z, bool bonus) {
    MapWeight w;
    w.kind = kind;
    w.x = x;
    w.z = z;
    w.bonus = bonus;
    return w;
}

// `level` indexes both lists unchecked, so it must be a level the shipped content has. Stored
// values that set-up should see, such as LevelSize, have to be written before this call.
void HoleFixture::StartHole(const MapData& map, int level, bool bonus) {
    content.maps[static_cast<std::size_t>(level)] = map;
    content.listLevel[static_cast<std::size_t>(level)].isBonus = bonus;
    // The data manager was given its data in the constructor, before the bonus flag was set, so
    // the list is handed over again.
    DataManager::instance->listLevel = content.listLevel;
    PlayerPrefSave::LevelCurrent(level);
    engine().scenes.Register(1, "AttackHole", [this](Scene& s) { BuildAttackHoleScene(s, content); });
    engine().scenes.LoadSceneAsync(1);
    Step(); // the scene is built
    engine().scenes.SetActiveScene(engine().scenes.GetSceneByBuildIndex(1));
    Step(2); // Start: set-up and the map
}

void HoleFixture::Tap() {
    input->QueueDown(Vec2(540, 300));
    // The press and the release go into separate frames, so that each is handled by a step of its
    // own.
    Step();
    input->QueueUp(Vec2(540, 300));
    Step();
}

// Only the four topics the listener registers for are counted; another topic reads 0, like one not
// posted yet.
int HoleFixture::Posts(EventID id) const {
    auto it = listener_->counts.find(id);
    return it == listener_->counts.end() ? 0 : it->second;
}

double HoleFixture::LastPostTime(EventID id) const {
    auto it = listener_->last.find(id);
    // Minus one stands for "not posted yet", which no game time can be mistaken for.
    return it == listener_->last.end() ? -1 : it->second;
}

GameAttackHoleManager& HoleFixture::manager() {
    return *GameAttackHoleManager::instance;
}
FieldOfView& HoleFixture::cone() {
    return *player().GetComponentInChildren<FieldOfView>();
}
PlayerMove& HoleFixture::move() {
    return *player().GetComponent<PlayerMove>();
}
GameObject& HoleFixture::player() {
    return manager().Player->gameObject();
}
PlayerScale& HoleFixture::growth() {
    return *engine().scenes.GetSceneByBuildIndex(1)->FindRoot("PlayerGrowth")->GetComponent<PlayerScale>();
}

} // namespace heft::test
