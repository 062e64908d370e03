#pragma once
// The event bus: for each topic an ordered list of callbacks; a post calls the topic's
// callbacks at once, in registration order. One live dispatcher at a time, on the scene
// object "Singleton - EventDispatcher" (made on the first access to Instance() when the scene
// content does not place one).
//
// Snapshot rule: a post calls exactly the callbacks registered when it began. A callback
// removed during the post is still called in it if it came later; one added is first called
// by the next post. Posts made from callbacks are delivered at once, inside the outer post.
//
// Cost: a post copies the topic's callbacks (32 bytes each) onto a stack of snapshots that
// keeps its capacity, then calls them: no allocation once the stack has grown to the deepest
// nesting seen. Registering may grow the topic's list.

#include "engine/core/Component.h"
#include "game/core/Callback.h"
#include "game/core/EventID.h"
#include "game/core/Payload.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Observer {

class EventDispatcher : public heft::Behaviour {
public:
    // The live dispatcher, made on a new object in the active scene when there is none.
    static EventDispatcher& Instance();
    // True when a live dispatcher exists; never makes one.
    static bool HasInstance() { return s_instance != nullptr; }

    // Appends the callback (a callback registered twice is called twice per post).
    void RegisterListener(EventID eventID, const Callback& callback);
    // Removes the last occurrence of an equal callback; nothing happens when there is none.
    void RemoveListener(EventID eventID, const Callback& callback);
    void PostEvent(EventID eventID, const Payload& param = {});
    void ClearAllListener();

    // Whether the topic has an entry (possibly with an empty list), and its list's length.
    bool HasEntry(EventID eventID) const;
    std::size_t ListenerCount(EventID eventID) const;

    void Awake() override;
    void OnDestroy() override;

private:
    // A topic's entry. `present` false is "no entry"; the list keeps its capacity.
    struct Topic {
        bool present = false;
        std::vector<Callback> callbacks;
    };
    Topic* Find(EventID eventID);
    const Topic* Find(EventID eventID) const;

    static EventDispatcher* s_instance; // set in Awake, cleared in OnDestroy
    std::array<Topic, kEventIDCount> _listeners;
    // Snapshots of the posts in progress, innermost last.
    std::vector<Callback> snapshots_;
};

// The calls posters and listeners use; each reaches Instance() and so may make the
// dispatcher. The first argument is the calling behaviour; it only gives the call its form.
class EventDispatcherExtension {
public:
    static void RegisterListener(const heft::Component* listener, EventID eventID, const Callback& callback);
    static void PostEvent(const heft::Component* sender, EventID eventID, const Payload& param);
    static void PostEvent(const heft::Component* sender, EventID eventID);
};

} // namespace Observer
