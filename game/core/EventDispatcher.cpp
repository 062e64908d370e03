/*
 * Delivers events to callbacks kept per topic, through one dispatcher object that is created when
 * first needed. Find turns an EventID into its slot and gives null for a value outside the table,
 * which the other methods treat as nothing to do. PostEvent copies a topic's callbacks onto a
 * shared stack and calls the copies, so listeners may register, remove or post from inside a
 * callback. EventDispatcherExtension forwards to the same live instance.
 */
#include "game/core/EventDispatcher.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Observer {

EventDispatcher* EventDispatcher::s_instance = nullptr;

namespace {
constexpr std::size_t kSnapshotReserve = 64; // callbacks; covers a few nested posts
}

EventDispatcher& EventDispatcher::Instance() {
    // Reuses the live dispatcher; a new one is published below at once, so a second call before
    // its Awake does not build another.
    if (EventDispatcher* live = s_instance) return *live;
    heft::GameObject* object = heft::CreateGameObject("Singleton - EventDispatcher");
    auto* dispatcher = object->AddComponent<EventDispatcher>();
    // Inside a scene builder Awake waits for the end of the build; the dispatcher is live now.
    s_instance = dispatcher;
    return *dispatcher;
}

void EventDispatcher::Awake() {
    // A dispatcher made by Instance() may already be published when its Awake runs, so only a
    // different live one counts as a duplicate.
    if (EventDispatcher* live = s_instance; live && live != this) {
        heft::Destroy(&gameObject()); // a second dispatcher: the first keeps every registration
        return;
    }
    s_instance = this;
    snapshots_.reserve(kSnapshotReserve);
}

void EventDispatcher::OnDestroy() {
    // A duplicate destroyed by Awake must not wipe the pointer to the dispatcher that stays.
    if (s_instance != this) return;
    ClearAllListener();
    s_instance = nullptr;
}

EventDispatcher::Topic* EventDispatcher::Find(EventID eventID) {
    const auto index = static_cast<std::int32_t>(eventID);
    return index >= 0 && index < kEventIDCount ? &_listeners[static_cast<std::size_t>(index)] : nullptr;
}

const EventDispatcher::Topic* EventDispatcher::Find(EventID eventID) const {
    return const_cast<EventDispatcher*>(this)->Find(eventID);
}

void EventDispatcher::RegisterListener(EventID eventID, const Callback& callback) {
    Topic* topic = Find(eventID);
    if (!topic) return; // not a topic: nothing can post it either
    topic->present = true;
    topic->callbacks.push_back(callback);
}

void EventDispatcher::RemoveListener(EventID eventID, const Callback& callback) {
    Topic* topic = Find(eventID);
    if (!topic || !topic->present) return;
    auto& list = topic->callbacks;
    const auto last = std::find(list.rbegin(), list.rend(), callback);
    // Reverse search finds the latest match, and next().base() turns the reverse iterator into a
    // forward one to that same element. Removing A from A, B, A leaves A, B. The entry stays
    // present even if the list is now empty.
    if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::PostEvent(EventID eventID, const Payload& param) {
    Topic* topic = Find(eventID);
    if (!topic || !topic->present) return;
    // An emptied topic loses its entry at the next post, so HasEntry stays true between the last
    // removal and that post.
    if (topic->callbacks.empty()) {
        topic->present = false;
        return;
    }
    // Each post owns the range from begin to end. A nested post appends behind it and shrinks back
    // to its own begin, so the outer range is intact when the outer loop goes on.
    const std::size_t begin = snapshots_.size();
    snapshots_.insert(snapshots_.end(), topic->callbacks.begin(), topic->callbacks.end());
    const std::size_t end = snapshots_.size();
    for (std::size_t i = begin; i < end; ++i) {
        // Copied out because a nested post can reallocate snapshots_ while this callback is still
        // running.
        const Callback callback = snapshots_[i]; // nested posts may move the stack
        callback(param, eventID);
    }
    snapshots_.resize(begin);
}

void EventDispatcher::ClearAllListener() {
    // Empties the lists but not snapshots_, so a post in progress still calls the callbacks it
    // copied.
    for (Topic& topic : _listeners) {
        topic.present = false;
        topic.callbacks.clear();
    }
}

bool EventDispatcher::HasEntry(EventID eventID) const {
    const Topic* topic = Find(eventID);
    return topic && topic->present;
}

std::size_t EventDispatcher::ListenerCount(EventID eventID) const {
    const Topic* topic = Find(eventID);
    return topic && topic->present ? topic->callbacks.size() : 0;
}

void EventDispatcherExtension::RegisterListener(const heft::Component*, EventID eventID,
                                                const Callback& callback) {
    EventDispatcher::Instance().RegisterListener(eventID, callback);
}

void EventDispatcherExtension::PostEvent(const heft::Component*, EventID eventID, const Payload& param) {
    EventDispatcher::Instance().PostEvent(eventID, param);
}

void EventDispatcherExtension::PostEvent(const heft::Component*, EventID eventID) {
    EventDispatcher::Instance().PostEvent(eventID, Payload{});
}

} // namespace Observer
