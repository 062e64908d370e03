// The behaviour life cycle: the order of callbacks, activation through the hierarchy, objects
// created, deactivated or destroyed in the middle of a frame, and the engine shutting down.

#include "engine/core/CloneMap.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace heft::test {
namespace {

// Logs behaviour callbacks as "tag.Callback" strings and compares whole sequences, so a wrong
// order, a repeat and a missing call all show up. Recorder writes through this pointer to the
// vector of the running test, and a null pointer turns logging off. The fixture points it at its
// own member, and Take empties that between checks, so an expectation covers only what happened
// since the last Take. Tagged objects are built inside a world batch, because a component added to
// an active object otherwise wakes before its tag is set.
std::vector<std::string>* gCalls = nullptr;

struct Recorder : Behaviour {
    std::string tag;
    void Note(const char* what) {
        if (gCalls) gCalls->push_back(tag + "." + what); // the fixture's engine shuts down after it
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public EngineFixture {
protected:
    LifecycleTest() { gCalls = &calls; }
    // This body runs before the member vector and the base fixture are destroyed, so callbacks
    // fired by the engine's shutdown find null instead of a dead vector.
    ~LifecycleTest() override { gCalls = nullptr; }

    // The tag is set after AddComponent returns. On an active object outside a batch, Awake and
    // OnEnable are therefore logged with an empty tag, as ".Awake" and ".OnEnable".
    Recorder* Add(GameObject* o, const std::string& tag) {
        auto* r = o->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
    // AddComponent on an active object runs Awake at once, before a tag can be set; these
    // helpers build inside a batch so the tag is in place first.
    Recorder* Make(const std::string& name, const std::string& tag, Transform* parent = nullptr) {
        engine().world.BeginBatch();
        GameObject* o = CreateGameObject(name, parent);
        Recorder* r = Add(o, tag);
        // The callbacks held back by the batch run here, so Awake and OnEnable are already in the
        // log when Make returns.
        engine().world.EndBatch();
        return r;
    }
    // Moves the entries out and leaves the same vector empty, so gCalls stays valid and a second
    // Take straight after gives an empty list.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInTheDocumentedOrderOverAnObjectsLife) {
    Recorder* a = Make("a", "a");
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));
    // OnDisable comes from this call and the following Step adds nothing, so the one entry checks
    // both.
    a->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
    a->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update", "a.LateUpdate"})); // no second Start
    Destroy(&a->gameObject());
    EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
    Step();
    // The object still gets a full update in the frame it was destroyed in; its last two callbacks
    // come after LateUpdate.
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ObjectsCreatedInactiveWakeWhenFirstActivated) {
    engine().world.BeginBatch();
    GameObject* o = CreateGameObject("sleeper");
    // Inactive before the component is added and before the batch ends, so at no moment could
    // Awake run.
    o->SetActive(false);
    Add(o, "s");
    engine().world.EndBatch();
    Step();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    // Waking happens inside SetActive itself, while Start still waits for the next frame.
    EXPECT_EQ(Take(), (Calls{"s.Awake", "s.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Calls{"s.Start", "s.Update", "s.LateUpdate"}));
}

// Start stays owed until the first frame that finds the behaviour enabled, so disabling it early
// postpones Start instead of losing it. The two steps while disabled add nothing to the log.
TEST_F(LifecycleTest, DisabledBeforeItsFirstFrameStartsWhenNextEnabled) {
    Recorder* r = Make("r", "r");
    r->SetEnabled(false);
    Step(2);
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Calls{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// Only the parent is switched. The child follows within the same call, after its parent both
// times, and neither Awake nor Start is repeated.
TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThem) {
    Recorder* parent = Make("p", "p");
    Make("c", "c", &parent->transform());
    Step();
    Take();
    parent->gameObject().SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "no updates while inactive";
    parent->gameObject().SetActive(true);
    EXPECT_EQ(Take(), (Calls{"p.OnEnable", "c.OnEnable"}));
    EXPECT_TRUE(parent->transform().GetChild(0)->gameObject().activeInHierarchy());
}

// The child is never switched itself: its place in the hierarchy alone decides. Moving it back to
// the root, with a null parent, enables it again without a second Awake.
TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    Recorder* parent = Make("p", "p");
    parent->gameObject().SetActive(false);
    Recorder* child = Make("c", "c");
    Take();
    child->transform().SetParent(&parent->transform());
    EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
    child->transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Calls{"c.OnEnable"}));
}

// Behaviours that act on others in the middle of the update pass.
struct Spawner : Behaviour {
    std::vector<std::string>* calls = nullptr;
    int frame = 0;
    GameObject* victim = nullptr;
    void Update() override {
        // Acts in its first Update only, so the second Step of the test shows just the new
        // object's own callbacks.
        if (++frame != 1) return;
        GameObject* made = CreateGameObject("made");
        auto* r = made->AddComponent<Recorder>();
        r->tag = "made"; // Awake and OnEnable already ran with an empty tag
        if (victim) {
            // The victim has had its Update in this pass, so what this takes away is its
            // LateUpdate of the same frame.
            victim->SetActive(false);
        }
    }
};

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrameAndDeactivatedOnesStopAtOnce) {
    Recorder* victim = Make("victim", "v");
    engine().world.BeginBatch();
    auto* spawner = CreateGameObject("spawner")->AddComponent<Spawner>();
    spawner->victim = &victim->gameObject();
    engine().world.EndBatch();
    Step();
    // The spawner comes after the victim in creation order: the victim updated first.
    EXPECT_EQ(Take(),
              (Calls{"v.Awake", "v.OnEnable", "v.Start", "v.Update", ".Awake", ".OnEnable", "v.OnDisable"}));
    Step();
    EXPECT_EQ(Take(), (Calls{"made.Start", "made.Update", "made.LateUpdate"}));
}

// The log pointer has no default, so whoever adds this must set it before the first Update.
struct SelfDestroyer : Behaviour {
    std::vector<std::string>* log;
    void Update() override {
        log->push_back("update");
        Destroy(&gameObject());
        Destroy(&gameObject()); // twice is harmless
    }
    void OnDestroy() override { log->push_back("destroyed"); }
};

// Start runs for the whole world before any Update, so "child.Start" comes ahead of the root's
// "update". The child finishes its frame although its root has already asked to be destroyed. At
// the end of the frame OnDisable comes first, then OnDestroy, root before child.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    engine().world.BeginBatch();
    GameObject* root = CreateGameObject("root");
    root->AddComponent<SelfDestroyer>()->log = &calls;
    GameObject* child = CreateGameObject("child", &root->transform);
    Add(child, "child");
    engine().world.EndBatch();
    // Drops the child's Awake and OnEnable, which ran when the batch ended.
    Take();
    const std::size_t before = engine().world.ObjectCount();
    Step();
    EXPECT_EQ(Take(), (Calls{"child.Start", "update", "child.Update", "child.LateUpdate", "child.OnDisable",
                             "destroyed", "child.OnDestroy"}));
    // Root and child make two; the repeated Destroy does not count the root twice.
    EXPECT_EQ(engine().world.ObjectCount(), before - 2);
}

struct Holder : Behaviour {
    float speed = 1;
    Transform* tip = nullptr;      // inside the hierarchy: follows the copy
    GameObject* outside = nullptr; // outside: stays
    // Remap turns a pointer into the template's hierarchy into its counterpart in the copy, and
    // returns any other pointer unchanged, so both fields can go through it without asking which
    // kind they are.
    void OnCloned(const CloneMap& map) override {
        tip = map.Remap(tip);
        outside = map.Remap(outside);
    }
};

TEST_F(LifecycleTest, InstantiateCopiesTheHierarchyAndSettingsAndRemapsInnerReferences) {
    GameObject* world = CreateGameObject("elsewhere");
    GameObject* tpl = CreateTemplate("Weight");
    tpl->layer = 8;
    tpl->transform.SetLocalScale(Vec3(2));
    GameObject* tip = CreateTemplate("Tip", &tpl->transform);
    tip->transform.SetLocalPosition(Vec3(0, 1, 0));
    auto* h = tpl->AddComponent<Holder>();
    h->speed = 7;
    h->tip = &tip->transform;
    h->outside = world;
    Add(tip, "tip");
    Step();
    EXPECT_TRUE(Take().empty()) << "templates run no callbacks";

    GameObject* copy = Instantiate(*tpl);
    // The entries carry the tag "tip", so field values are copied before the copy wakes. Holder
    // logs nothing.
    EXPECT_EQ(Take(), (Calls{"tip.Awake", "tip.OnEnable"}));
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(copy->layer, 8);
    EXPECT_EQ(copy->transform.LocalScale(), Vec3(2));
    ASSERT_EQ(copy->transform.ChildCount(), 1);
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->speed, 7);
    EXPECT_EQ(ch->tip, copy->transform.GetChild(0));
    EXPECT_EQ(ch->outside, world);
    EXPECT_NE(copy->GetComponentInChildren<Recorder>(), tip->GetComponent<Recorder>());
    // The tip's local offset of (0, 1, 0) is doubled by the copied root's scale of 2.
    EXPECT_EQ(copy->transform.GetChild(0)->Position(), Vec3(0, 2, 0));
}

TEST_F(LifecycleTest, GetComponentsInChildrenSkipsInactiveUnlessAsked) {
    GameObject* root = CreateGameObject("root");
    Add(root, "r");
    GameObject* a = CreateGameObject("a", &root->transform);
    Add(a, "a");
    GameObject* b = CreateGameObject("b", &a->transform);
    Add(b, "b");
    a->SetActive(false);
    std::vector<Recorder*> found;
    // The root itself counts, but b is skipped along with a although b was never deactivated: only
    // "r" is left.
    root->GetComponentsInChildren(found);
    EXPECT_EQ(found.size(), 1u);
    // The same vector is passed again and holds 3 entries, not 1 + 3 = 4, so the call replaces
    // earlier contents.
    root->GetComponentsInChildren(found, true);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(root->transform.Find("a/b"), &b->transform);
}

// Makes a tagged Recorder on a new object when it is destroyed, as a listener that reaches a
// lazily made singleton while everything goes.
struct LateMaker : Recorder {
    // The base call comes first so that "x.OnDestroy" is logged ahead of the new object's
    // "late.Awake". The batch gives the new Recorder its tag before it wakes.
    void OnDestroy() override {
        Recorder::OnDestroy();
        World& world = gameObject().world();
        world.BeginBatch();
        CreateGameObject("late")->AddComponent<Recorder>()->tag = "late";
        world.EndBatch();
    }
};

// Shutdown goes root by root in creation order, disabling a hierarchy before destroying it: p and
// c, then d, then x. An object made on the way is woken, then disabled and destroyed in its turn.
TEST(EngineShutdownTest, EveryAwakeBehaviourIsDisabledThenDestroyedAndLateObjectsGoToo) {
    std::vector<std::string> calls;
    gCalls = &calls;
    {
        Engine engine;
        engine.world.BeginBatch();
        GameObject* parent = CreateGameObject("parent");
        parent->AddComponent<Recorder>()->tag = "p";
        CreateGameObject("child", &parent->transform)->AddComponent<Recorder>()->tag = "c";
        auto* off = CreateGameObject("off")->AddComponent<Recorder>();
        off->tag = "d";
        GameObject* sleeper = CreateGameObject("sleeper");
        sleeper->SetActive(false);
        sleeper->AddComponent<Recorder>()->tag = "s";
        CreateGameObject("spawner")->AddComponent<LateMaker>()->tag = "x";
        engine.world.EndBatch();
        // Its OnDisable is logged now and cleared below, so at shutdown "d" gets OnDestroy alone.
        off->SetEnabled(false);
        engine.Frame(1.0 / 60.0);
        calls.clear();
    }
    gCalls = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy",
                                               "d.OnDestroy", "x.OnDisable", "x.OnDestroy", "late.Awake",
                                               "late.OnEnable", "late.OnDisable", "late.OnDestroy"}))
        << "the sleeper never woke, so it gets no callback";
}

} // namespace
} // namespace heft::test
