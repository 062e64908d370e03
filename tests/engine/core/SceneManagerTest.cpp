// Scenes by build index: asynchronous additive loads, unloads that destroy the scene's
// objects, the active scene that new objects join, and objects kept across scene changes.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace heft::test {
namespace {

// Loads and unloads a small registered scene and counts, in static totals that outlive the
// objects, how often its component wakes and is destroyed. Requests only queue the work and return
// an operation; the next Step carries it out, so the tests step before they look for a result.
// Build index 0 is the persistent scene, which is active at the start and takes over when the
// active scene is unloaded.
struct Counter : Behaviour {
    static inline int awake = 0;
    static inline int destroyed = 0;
    int value = 0;
    void Awake() override { ++awake; }
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public EngineFixture {
protected:
    SceneManagerTest() {
        // Statics carry over between tests in one process, so each test has to start them from
        // zero.
        Counter::awake = Counter::destroyed = 0;
        engine().scenes.Register(1, "Hole", [](Scene&) {
            GameObject* root = CreateGameObject("Map");
            Counter* c = root->AddComponent<Counter>();
            c->value = 5; // set before Awake: builders run in a batch
            CreateGameObject("Piece", &root->transform);
        });
    }
};

TEST_F(SceneManagerTest, AsyncLoadCompletesOnALaterFrameWithoutChangingTheActiveScene) {
    auto op = engine().scenes.LoadSceneAsync(1);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine().scenes.GetSceneByBuildIndex(1), nullptr);
    Step();
    EXPECT_TRUE(op->isDone());
    Scene* hole = engine().scenes.GetSceneByBuildIndex(1);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(Counter::awake, 1);
    // Piece is a child of Map, so two objects make one root.
    EXPECT_EQ(hole->Roots().size(), 1u);
    EXPECT_EQ(engine().scenes.GetActiveScene()->buildIndex(), 0);
    EXPECT_EQ(hole->FindRoot("Map")->GetComponent<Counter>()->value, 5);

    // Loading left index 0 active; new root objects join the loaded scene only after this call.
    EXPECT_TRUE(engine().scenes.SetActiveScene(hole));
    GameObject* spawned = CreateGameObject("Spawned");
    EXPECT_EQ(spawned->scene(), hole);
}

TEST_F(SceneManagerTest, UnloadDestroysEveryObjectOfTheSceneButKeepsThePersistentOnes) {
    engine().scenes.LoadSceneAsync(1);
    Step();
    Scene* hole = engine().scenes.GetSceneByBuildIndex(1);
    engine().scenes.SetActiveScene(hole);
    GameObject* kept = CreateGameObject("Kept");
    kept->AddComponent<Counter>();
    // Moves the object into the persistent scene, out of reach of the unload below.
    DontDestroyOnLoad(kept);
    EXPECT_EQ(kept->scene(), &engine().scenes.Persistent());
    const std::size_t before = engine().world.ObjectCount();

    auto op = engine().scenes.UnloadSceneAsync(1);
    ASSERT_TRUE(op);
    Step();
    EXPECT_TRUE(op->isDone());
    // Only Map's counter is destroyed; Kept has one too, and it lives on. The two objects that go
    // are Map and Piece.
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_EQ(engine().world.ObjectCount(), before - 2);
    EXPECT_EQ(engine().scenes.GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(engine().scenes.GetActiveScene(), &engine().scenes.Persistent());
    EXPECT_FALSE(kept->IsDestroyed());
}

TEST_F(SceneManagerTest, UnloadThenLoadOfTheSameIndexReplacesTheScene) {
    engine().scenes.LoadSceneAsync(1);
    Step();
    Scene* first = engine().scenes.GetSceneByBuildIndex(1);
    engine().scenes.UnloadSceneAsync(1);
    // Both requests wait for the same Step and run in the order made, so the old scene is gone
    // before its index is filled again. Two scenes remain: the persistent one and the replacement.
    engine().scenes.LoadSceneAsync(1);
    Step();
    Scene* second = engine().scenes.GetSceneByBuildIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine().scenes.LoadedScenes().size(), 2u);
    EXPECT_EQ(Counter::awake, 2);
    EXPECT_EQ(Counter::destroyed, 1);
    (void)first; // freed by now; only its replacement is loaded
}

TEST_F(SceneManagerTest, UnknownOrUnloadedIndicesAreRefusedWithAMessage) {
    LogCapture log;
    // A refusal returns null and logs one error. Index 7 was never registered and index 1 is
    // registered but not loaded; with index 0 that makes three.
    EXPECT_EQ(engine().scenes.LoadSceneAsync(7), nullptr);
    EXPECT_EQ(engine().scenes.UnloadSceneAsync(1), nullptr);
    EXPECT_EQ(engine().scenes.UnloadSceneAsync(0), nullptr) << "the persistent scene stays";
    EXPECT_EQ(log.ErrorCount(), 3);
}

} // namespace
} // namespace heft::test
