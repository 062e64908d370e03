// The one table of systems as a game run installs it: the automation services are answered by
// the systems that can (no renderer without a window), the profile is kept in the data directory,
// physics keeps the game's layers, and a headless run's sound plays the whole bank on the null
// back end.

#include "app/SystemTable.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AutomationServices.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Layers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace heft::test {
namespace {

class SystemTableTest : public EngineFixture {
protected:
    TempDir dataDir;
};

TEST_F(SystemTableTest, AHeadlessGameRunAnswersTheDriverWithoutARendererAndKeepsTheGamesLayers) {
    InstallSystems(engine(), SystemSetup::Game(dataDir.str(), true, false));
    ASSERT_TRUE(engine().GetSystem<PrefStore>());
    EXPECT_EQ(engine().GetSystem<PrefStore>()->filePath(), dataDir.File("prefs.json"));
    EXPECT_FALSE(engine().GetSystem<ScreenCapture>()) << "screenshots need a renderer";
    EXPECT_EQ(engine().GetSystem<ControlLocator>(), engine().GetSystem<UiSystem>());
    const PhysicsSystem* physics = engine().GetSystem<PhysicsSystem>();
    ASSERT_TRUE(physics);
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            ASSERT_EQ(physics->layerCollisions().Collides(a, b), Layers::CollisionMatrix().Collides(a, b))
                << "layers " << a << " and " << b;
}

TEST_F(SystemTableTest, AHeadlessRunPlaysTheWholeSoundBankOnTheNullBackEnd) {
    SystemSetup systems;
    systems.audio = true;
    InstallSystems(engine(), std::move(systems));
    AudioSystem* audio = engine().GetSystem<AudioSystem>();
    ASSERT_TRUE(audio);
    EXPECT_STREQ(audio->backend().name(), "null");
    EXPECT_EQ(audio->library.size(), 31u) << "29 effects and 2 tracks";
    auto* music = CreateGameObject("Music")->AddComponent<AudioSource>();
    music->SetClip(audio->library.Find("music_duel"));
    music->SetLoop(true);
    music->Play();
    RunFor(30); // past the end of the track: it loops
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 30.0 - music->clip()->lengthSeconds(), 0.01);
}

} // namespace
} // namespace heft::test
