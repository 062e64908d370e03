// The event bus: delivery order, the snapshot rule, duplicates and removal, the single live
// dispatcher, and payload type checks.

#include "game/core/EventDispatcher.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/MessageUILoading.h"
#include "tests/support/EngineFixture.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;
using Observer::Payload;

// Drives the event bus with listener components that append tagged notes to one vector owned by
// the fixture, so comparing that vector checks who was called, in what order and with which
// payload. Make has to create a listener before it is registered, because it connects the listener
// to that vector. Post empties the vector, posts, and returns a copy, so an expectation sees the
// notes of its own post and nothing older. The engine test at the end works without the fixture,
// because it must control when engines are created and freed.
enum class Mood { Calm, Angry };

struct Listener : heft::Behaviour {
    std::string tag;
    // Borrowed from the fixture and set by Make; Note dereferences it unchecked, so it must be set
    // before any handler runs.
    std::vector<std::string>* calls = nullptr;
    // Not owned, and null until a test sets it, which must happen before a post reaches either
    // handler.
    Listener* other = nullptr; // what OnRemoveOther / OnAddOther act on

    void Note(const std::string& what) { calls->push_back(tag + what); }
    void OnPlain() { Note(""); }
    // The note is written before the removal, so it proves this handler ran. The callback is built
    // anew here and still finds the registered one, because callbacks compare by target and
    // method.
    void OnRemoveOther() {
        Note("-");
        EventDispatcher::Instance().RemoveListener(EventID::OnChangeLevel,
                                                   Callback::Of(other, &Listener::OnPlain));
    }
    void OnAddOther() {
        Note("+");
        EventDispatcher::Instance().RegisterListener(EventID::OnChangeLevel,
                                                     Callback::Of(other, &Listener::OnPlain));
    }
    // Writes its note before posting, so ">" comes ahead of whatever the inner post adds.
    void OnPostNested() {
        Note(">");
        EventDispatcherExtension::PostEvent(this, EventID::OnZoomCam);
    }
    // The cast drops the fraction to keep the text short: 15.0f gives "f15", which Note turns into
    // "af15" for listener "a".
    void OnFloat(float seconds) { Note(fmt::format("f{}", static_cast<int>(seconds))); }
    void OnBool(bool value) { Note(value ? "true" : "false"); }
    void OnMood(Mood mood) { Note(mood == Mood::Angry ? "angry" : "calm"); }
    void OnLoading(const MessageUILoading& m) { Note(m.isShow ? "show" : "hide"); }
};

class EventDispatcherTest : public heft::test::EngineFixture {
protected:
    Listener* Make(const std::string& tag) {
        auto* l = heft::CreateGameObject(tag)->AddComponent<Listener>();
        l->tag = tag;
        l->calls = &calls;
        return l;
    }
    EventDispatcher& Bus() { return EventDispatcher::Instance(); }
    // Takes only handlers without parameters; the typed ones are registered through Bus()
    // directly.
    void Listen(Listener* l, void (Listener::*method)(), EventID id = EventID::OnChangeLevel) {
        Bus().RegisterListener(id, Callback::Of(l, method));
    }
    // Clearing happens here and not in the handlers, so a nested post made by a listener adds to
    // the same record. The default payload is empty, which a typed listener rejects.
    std::vector<std::string> Post(EventID id = EventID::OnChangeLevel, const Payload& p = {}) {
        calls.clear();
        Bus().PostEvent(id, p);
        return calls;
    }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(EventDispatcherTest, PostsReachCallbacksInRegistrationOrderAndDuplicatesTwice) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listen(a, &Listener::OnPlain);
    Listen(b, &Listener::OnPlain);
    Listen(a, &Listener::OnPlain);
    EXPECT_EQ(Post(), (Calls{"a", "b", "a"}));
    // One removal takes one occurrence (the last one), and a fresh callback equals the old.
    Bus().RemoveListener(EventID::OnChangeLevel, Callback::Of(a, &Listener::OnPlain));
    // From a, b, a the last "a" goes. Taking the first one instead would leave b, a, so the order
    // matters here as much as the count.
    EXPECT_EQ(Post(), (Calls{"a", "b"}));
}

TEST_F(EventDispatcherTest, EmptiedTopicsLoseTheirEntryOnTheNextPostAndUnknownRemovalsChangeNothing) {
    heft::LogCapture log;
    Listener* a = Make("a");
    EXPECT_TRUE(Post(EventID::OnZoomCam).empty()); // nobody ever registered
    Bus().RemoveListener(EventID::OnZoomCam, Callback::Of(a, &Listener::OnPlain));
    // Neither a post nor a removal may create an entry for a topic that nobody registered for.
    EXPECT_FALSE(Bus().HasEntry(EventID::OnZoomCam));

    Listen(a, &Listener::OnPlain);
    Bus().RemoveListener(EventID::OnChangeLevel, Callback::Of(a, &Listener::OnFloat));         // other method
    Bus().RemoveListener(EventID::OnChangeLevel, Callback::Of(Make("b"), &Listener::OnPlain)); // other target
    EXPECT_EQ(Bus().ListenerCount(EventID::OnChangeLevel), 1u);

    Bus().RemoveListener(EventID::OnChangeLevel, Callback::Of(a, &Listener::OnPlain));
    EXPECT_TRUE(Bus().HasEntry(EventID::OnChangeLevel)); // the empty entry stays until a post
    // This post does two jobs: it reaches nobody, and it drops the empty entry that the next line
    // looks for.
    EXPECT_TRUE(Post().empty());
    EXPECT_FALSE(Bus().HasEntry(EventID::OnChangeLevel));
    Listen(a, &Listener::OnPlain);
    EXPECT_EQ(Post(), (Calls{"a"}));
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(EventDispatcherTest, APostCallsTheCallbacksRegisteredWhenItBegan) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    a->other = b;
    Listen(a, &Listener::OnRemoveOther);
    Listen(b, &Listener::OnPlain);
    EXPECT_EQ(Post(), (Calls{"a-", "b"})) << "b was removed during the post but came later";
    // The removal made during the first post takes effect here, since this post begins with "a"
    // alone.
    EXPECT_EQ(Post(), (Calls{"a-"}));

    // Without this, OnRemoveOther would still be registered and would add "a-" to the posts below.
    Bus().ClearAllListener();
    a->other = c;
    Listen(a, &Listener::OnAddOther);
    EXPECT_EQ(Post(), (Calls{"a+"})) << "c was added during the post";
    // This post registers "c" once more, yet "c" is heard once: the list was fixed at the start
    // with one "c" in it.
    EXPECT_EQ(Post(), (Calls{"a+", "c"}));
}

TEST_F(EventDispatcherTest, PostsFromCallbacksAreDeliveredInsideTheOuterPost) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* z = Make("z");
    Listen(a, &Listener::OnPostNested);
    Listen(b, &Listener::OnPlain);
    Listen(z, &Listener::OnPlain, EventID::OnZoomCam);
    // The inner post finishes before the outer one moves on, so "z" lands between "a>" and "b" and
    // is not queued after them.
    EXPECT_EQ(Post(), (Calls{"a>", "z", "b"}));
}

TEST_F(EventDispatcherTest, TypedListenersGetTheirPayloadAndALoggedErrorForAnyOther) {
    Listener* a = Make("a");
    Bus().RegisterListener(EventID::OnAdsTime, Callback::Of(a, &Listener::OnFloat));
    Bus().RegisterListener(EventID::OnAdsTime, Callback::Of(a, &Listener::OnPlain));
    Bus().RegisterListener(EventID::OnShowUiTimeup, Callback::Of(a, &Listener::OnBool));
    Bus().RegisterListener(EventID::OnUpdateUISlap, Callback::Of(a, &Listener::OnMood));
    Bus().RegisterListener(EventID::OnShowLoading, Callback::Of(a, &Listener::OnLoading));

    EXPECT_EQ(Post(EventID::OnAdsTime, 15.0f), (Calls{"af15", "a"}));
    EXPECT_EQ(Post(EventID::OnShowUiTimeup, true), (Calls{"atrue"}));
    EXPECT_EQ(Post(EventID::OnUpdateUISlap, Mood::Angry), (Calls{"aangry"}));
    EXPECT_EQ(Post(EventID::OnShowLoading, MessageUILoading{true, 0}), (Calls{"ashow"}));

    // Starts after the matching posts, so the two errors counted below come from the mismatched
    // payloads alone.
    heft::LogCapture log;
    EXPECT_EQ(Post(EventID::OnAdsTime, true), (Calls{"a"})) << "the wrong type skips only that callback";
    EXPECT_EQ(Post(EventID::OnShowLoading), Calls{});
    ASSERT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("event OnAdsTime: ")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("expects a float payload but was posted bool")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("expects a MessageUILoading payload but was posted nothing")) << log.Lines()[1];
}

TEST_F(EventDispatcherTest, InstanceMakesOneNamedDispatcherAndASecondOneIsRemoved) {
    // Must come before the first Instance() call, which creates a dispatcher when there is none.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher& first = EventDispatcher::Instance();
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_EQ(first.gameObject().name, "Singleton - EventDispatcher");
    EXPECT_EQ(&EventDispatcher::Instance(), &first);

    Listener* a = Make("a");
    Listen(a, &Listener::OnPlain);
    heft::GameObject* duplicate = heft::CreateGameObject("another");
    duplicate->AddComponent<EventDispatcher>();
    Step();
    EXPECT_EQ(&EventDispatcher::Instance(), &first);
    EXPECT_EQ(engine().scenes.Persistent().FindRoot("another"), nullptr)
        << "the duplicate's object is destroyed";
    // The registration made before the duplicate appeared still works, so the first dispatcher
    // kept its listeners.
    EXPECT_EQ(Post(), (Calls{"a"}));
}

TEST_F(EventDispatcherTest, DestroyingTheLiveDispatcherDropsEveryRegistration) {
    Listener* a = Make("a");
    Listen(a, &Listener::OnPlain);
    heft::Destroy(&Bus().gameObject());
    Step();
    EXPECT_FALSE(EventDispatcher::HasInstance());
    // A late remover (a listener disabled during shutdown) gets a fresh, empty dispatcher.
    Bus().RemoveListener(EventID::OnChangeLevel, Callback::Of(a, &Listener::OnPlain));
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_TRUE(Post().empty());
}

TEST(EventDispatcherEngineTest, ADispatcherOfAnEngineThatIsGoneIsNotLive) {
    heft::Log::SetEchoToStderr(false);
    {
        heft::Engine first;
        EventDispatcher::Instance();
        ASSERT_TRUE(EventDispatcher::HasInstance());
    } // freed without callbacks, as at shutdown
    heft::Engine second;
    // Asked before Instance(), which would make a dispatcher for the second engine and hide a
    // stale answer.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::OnChangeLevel), 0u);
}

} // namespace
