/*
 * Runs a real duel on a test engine and records what it posts. The constructor installs the
 * systems and builds a persistent scene whose listener appends to posts_; StartDuel then stores
 * the level and power, loads the duel scene and makes it active, and OpenDuel posts the event that
 * opens it. From there RunUntil steps frames, and PostsOf picks out what was heard. The fighter
 * and controller accessors go through SlapController::instance, so they need StartDuel first.
 */
#include "tests/game/duel/DuelFixture.h"

#include "app/SystemTable.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerPrefSave.h"
#include "game/duel/EnemySlap.h"
#include "game/duel/PlayerSlap.h"
#include "game/duel/SlapController.h"
#include "game/scenes/PersistentScene.h"
#include "game/scenes/SlapScene.h"
#include "tests/support/ShippedContent.h"

#include <SDL.h>
#include <cstdlib>

namespace heft::test {

using Observer::Callback;
using Observer::EventDispatcherExtension;

struct DuelFixture::Listener : Behaviour {
    // Borrowed from the fixture and set only after AddComponent returns, while Note uses it
    // unchecked, so nothing may post before then.
    std::vector<Post>* posts = nullptr;

    void Note(Post post) {
        post.time = Time::GameTime();
        posts->push_back(post);
    }
    void OnUpdateUISlap(StatusSlap status) {
        // The topic is left at its default, which is OnUpdateUISlap; the other handlers have to
        // set theirs.
        Post post;
        post.status = status;
        Note(post);
    }
    void OnUpdateHpSlap(const MessageUIHpSlap& hp) {
        Post post;
        post.topic = EventID::OnUpdateHpSlap;
        post.hp = hp;
        Note(post);
    }
    void OnShowUINewWeight(bool flag) { NoteFlag(EventID::OnShowUINewWeight, flag); }
    void OnShowUIEndGameSlap(bool flag) { NoteFlag(EventID::OnShowUIEndGameSlap, flag); }
    void NoteFlag(EventID topic, bool flag) {
        Post post;
        post.topic = topic;
        post.flag = flag;
        Note(post);
    }
    void OnEnable() override {
        EventDispatcherExtension::RegisterListener(this, EventID::OnUpdateUISlap,
                                                   Callback::Of(this, &Listener::OnUpdateUISlap));
        EventDispatcherExtension::RegisterListener(this, EventID::OnUpdateHpSlap,
                                                   Callback::Of(this, &Listener::OnUpdateHpSlap));
        EventDispatcherExtension::RegisterListener(this, EventID::OnShowUINewWeight,
                                                   Callback::Of(this, &Listener::OnShowUINewWeight));
        EventDispatcherExtension::RegisterListener(this, EventID::OnShowUIEndGameSlap,
                                                   Callback::Of(this, &Listener::OnShowUIEndGameSlap));
    }
};

DuelFixture::DuelFixture(Drawing drawing) {
    const bool drawn = drawing == Drawing::Offscreen;
    if (drawn) {
        // SDL reads the driver's name as its video starts, so it is set before the window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EXPECT_TRUE(window_.Open({.title = "duel", .vsync = false, .hidden = true}));
    }
    InstallSystems(engine(), SystemSetup::Game(dataDir.str(), true, drawn));
    const GameContent* shipped = ShippedContent();
    EXPECT_TRUE(shipped) << ShippedContentError();
    if (shipped) content = *shipped; // a copy: tests change the tables and the skills
    // Runs when the persistent scene is built, with `content` already filled. The event bus comes
    // before the listener that registers with it.
    engine().scenes.Register(0, "Persistent", [this](Scene&) {
        AddEventDispatcher();
        AddDataManager(content);
        AddAudioManager(content.audio);
        CreateGameObject("Listener")->AddComponent<Listener>()->posts = &posts_;
    });
    engine().scenes.BuildPersistent();
}

DuelFixture::~DuelFixture() {
    // Headless, there is no GL context that the renderer must go before.
    if (!window_.isOpen()) return;
    ResetEngine(); // its renderer goes before the window's GL context
    window_.Close();
    SDL_Quit();
}

void DuelFixture::StartDuel(int level, float power, int levelSize) {
    DataManager& data = *DataManager::instance;
    // Taken again from `content`, so a test's changes to the tables after construction reach the
    // duel.
    data.dataGame = content.dataGame;
    data.totalPowerCurrent = power;
    data.LevelSize = levelSize;
    PlayerPrefSave::LevelCurrent(level);
    engine().scenes.Register(2, "Slap", [this](Scene& s) { BuildSlapScene(s, content); });
    engine().scenes.LoadSceneAsync(2);
    Step(); // the scene is built
    engine().scenes.SetActiveScene(engine().scenes.GetSceneByBuildIndex(2));
    Step(2); // Start: the fighters picked and initialised
}

void DuelFixture::OpenDuel() {
    EventDispatcherExtension::PostEvent(nullptr, EventID::OnAnimationEndLoading);
}

bool DuelFixture::RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = Time::GameTime() + seconds;
    // `done` is asked before the clock, so a condition that comes true on the last frame still
    // counts: with 3 seconds from game time 2, a frame that ends at 5 is checked before false is
    // returned.
    while (!done()) {
        if (Time::GameTime() >= end) return false;
        Step();
    }
    return true;
}

std::vector<DuelFixture::Post> DuelFixture::PostsOf(EventID topic) const {
    std::vector<Post> out;
    for (const Post& p : posts_)
        if (p.topic == topic) out.push_back(p);
    return out;
}

SlapController& DuelFixture::controller() {
    return *SlapController::instance;
}
PlayerSlap& DuelFixture::player() {
    return *SlapController::instance->player;
}
EnemySlap& DuelFixture::enemy() {
    return *SlapController::instance->enemy;
}

} // namespace heft::test
