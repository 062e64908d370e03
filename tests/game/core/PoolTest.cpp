// The object pool: reuse of inactive objects per template, OffPool handing objects back after
// their time, Flush (which frees what the persistent scene would keep for ever), and objects
// destroyed with their scene leaving the pool.

#include "engine/core/Scene.h"
#include "game/core/OffPool.h"
#include "game/core/SCR_Pool.h"
#include "tests/support/EngineFixture.h"

#include <vector>

namespace {

using heft::GameObject;

// Asks the pool for objects of other templates as soon as it wakes, as an effect that spawns
// its own sparks would.
class AsksThePool : public heft::Behaviour {
public:
    static std::vector<GameObject*>* others;
    void Awake() override {
        if (!others) return;
        for (GameObject* other : *others)
            SCR_Pool::GetFreeObject(*other);
    }
};
std::vector<GameObject*>* AsksThePool::others = nullptr;

class PoolTest : public heft::test::EngineFixture {
protected:
    PoolTest() {
        SCR_Pool::Flush();
        fx = heft::CreateTemplate("fx");
        fx->transform.SetPosition(heft::Vec3(1, 2, 3));
        text = heft::CreateTemplate("text");
    }
    GameObject* fx = nullptr;
    GameObject* text = nullptr;
};

TEST_F(PoolTest, InactiveObjectsAreReusedAndActiveOnesNeverShared) {
    GameObject* first = SCR_Pool::GetFreeObject(*fx);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform.Position(), heft::Vec3(1, 2, 3)) << "made at the template's place";
    EXPECT_EQ(first->transform.Parent(), nullptr);
    GameObject* second = SCR_Pool::GetFreeObject(*fx);
    EXPECT_NE(second, first) << "the first one is still in use";
    EXPECT_EQ(SCR_Pool::EntryCount(), 1u);
    EXPECT_EQ(SCR_Pool::GetObjectList(*fx), (std::vector<GameObject*>{first, second}));

    first->SetActive(false);
    EXPECT_EQ(SCR_Pool::GetFreeObject(*fx), first);
    EXPECT_TRUE(first->activeSelf());

    second->SetActive(false);
    GameObject* other = SCR_Pool::GetFreeObject(*text);
    EXPECT_NE(other, second) << "templates never share objects";
    EXPECT_EQ(SCR_Pool::EntryCount(), 2u);
}

TEST_F(PoolTest, OffPoolHandsTheObjectBackAfterItsTime) {
    fx->AddComponent<OffPool>()->timeOff = 0.5f;
    GameObject* a = SCR_Pool::GetFreeObject(*fx);
    RunFor(0.4);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_NE(SCR_Pool::GetFreeObject(*fx), a);
    RunFor(0.2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SCR_Pool::GetFreeObject(*fx), a);
    // Reused early (deactivated by other code and taken again), it gets its whole time again.
    RunFor(0.3);
    a->SetActive(false);
    EXPECT_EQ(SCR_Pool::GetFreeObject(*fx), a);
    RunFor(0.3);
    EXPECT_TRUE(a->activeSelf()) << "the earlier deactivation was cancelled";
    RunFor(0.3);
    EXPECT_FALSE(a->activeSelf());
}

// A new object's Awake adds entries for other templates while the request that made it holds
// its own entry: the entry must stay where it was, and the object must land in its list.
TEST_F(PoolTest, AnObjectThatAsksThePoolWhileItIsMadeLandsInItsOwnList) {
    // An active source is copied active, so its copy wakes inside the request.
    GameObject* source = heft::CreateGameObject("burst");
    source->AddComponent<AsksThePool>(); // wakes now, while `others` is unset
    std::vector<GameObject*> others;
    for (int i = 0; i < 64; ++i)
        others.push_back(heft::CreateTemplate("spark"));
    AsksThePool::others = &others;
    GameObject* burst = SCR_Pool::GetFreeObject(*source);
    AsksThePool::others = nullptr;
    EXPECT_EQ(SCR_Pool::GetObjectList(*source), (std::vector<GameObject*>{burst}));
    EXPECT_EQ(SCR_Pool::EntryCount(), 1u + others.size());
    for (GameObject* other : others)
        EXPECT_EQ(SCR_Pool::GetObjectList(*other).size(), 1u);
}

TEST_F(PoolTest, FlushForgetsEveryEntryLeavingAGameScenesObjectsAndDestroyingThePersistentOnes) {
    engine().scenes.Register(1, "game", [](heft::Scene&) {});
    engine().scenes.LoadSceneAsync(1);
    Step();
    GameObject* kept = SCR_Pool::GetFreeObject(*text); // still in the persistent scene
    engine().scenes.SetActiveScene(engine().scenes.GetSceneByBuildIndex(1));
    GameObject* old = SCR_Pool::GetFreeObject(*fx);
    old->SetActive(false);
    ASSERT_EQ(old->scene()->buildIndex(), 1);
    SCR_Pool::Flush();
    EXPECT_EQ(SCR_Pool::EntryCount(), 0u);
    GameObject* fresh = SCR_Pool::GetFreeObject(*fx);
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(old->IsDestroyed()) << "it dies with its scene";
    EXPECT_FALSE(old->activeSelf());
    EXPECT_TRUE(kept->IsDestroyed()) << "nothing would ever reuse or free it";
    Step();
    EXPECT_EQ(SCR_Pool::ObjectCount(), 1u) << "the fresh one";
}

TEST_F(PoolTest, DeactivateAllObjectDetachesAndDeactivatesEverything) {
    GameObject* parent = heft::CreateGameObject("parent");
    GameObject* a = SCR_Pool::GetFreeObject(*fx);
    GameObject* b = SCR_Pool::GetFreeObject(*text);
    a->transform.SetParent(&parent->transform);
    SCR_Pool::DeactivateAllObject();
    EXPECT_EQ(a->transform.Parent(), nullptr);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(PoolTest, ObjectsDestroyedWithTheirSceneLeaveThePool) {
    engine().scenes.Register(1, "game", [](heft::Scene&) {});
    engine().scenes.LoadSceneAsync(1);
    Step();
    engine().scenes.SetActiveScene(engine().scenes.GetSceneByBuildIndex(1));
    GameObject* inScene = SCR_Pool::GetFreeObject(*fx);
    inScene->SetActive(false);
    GameObject* busy = SCR_Pool::GetFreeObject(*text);
    ASSERT_EQ(inScene->scene()->buildIndex(), 1);
    engine().scenes.UnloadSceneAsync(1);
    Step(2);
    EXPECT_TRUE(SCR_Pool::GetObjectList(*fx).empty());
    GameObject* fresh = SCR_Pool::GetFreeObject(*fx); // before any Flush: a new object, no stale one
    EXPECT_EQ(fresh->scene(), &engine().scenes.Persistent());
    (void)busy;
    EXPECT_TRUE(SCR_Pool::GetObjectList(*text).empty()) << "objects in use die with their scene too";
}

} // namespace
