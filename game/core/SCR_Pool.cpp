/*
 * Hands out inactive objects made from a template and instantiates a new one only when none is
 * free. Requests go through EntryFor, which adds a missing entry, while the read-only queries go
 * through FindEntry or walk the entries and add nothing. The lists hold plain pointers, so they
 * stay valid only because each new object gets a PooledObject that calls Forget when it is
 * destroyed.
 */
#include "game/core/SCR_Pool.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/PooledObject.h"

#include <algorithm>

namespace {
// The pool's entries are kept per engine (Engine::Local): they go with the engine whose
// objects they list, and a new engine starts with an empty pool.
struct PoolEntries {
    std::deque<PoolEntry> entries; // adding an entry moves none of the others
};
} // namespace

std::deque<PoolEntry>& SCR_Pool::Entries() {
    return heft::Engine::Current().Local<PoolEntries>().entries;
}

PoolEntry* SCR_Pool::FindEntry(const heft::GameObject& source) {
    for (PoolEntry& entry : Entries())
        if (entry.sourceObject == &source) return &entry;
    return nullptr;
}

PoolEntry& SCR_Pool::EntryFor(const heft::GameObject& source) {
    // Looking first keeps one entry per template, which is why FindEntry can stop at its first
    // match.
    if (PoolEntry* entry = FindEntry(source)) return *entry;
    return Entries().emplace_back(&source);
}

heft::GameObject* SCR_Pool::GetFreeObject(const heft::GameObject& source) {
    return GetFreeObjectFromEntry(EntryFor(source), source);
}

heft::GameObject* SCR_Pool::GetFreeObjectFromEntry(PoolEntry& entry, const heft::GameObject& source) {
    for (heft::GameObject* object : entry.list) {
        if (!object->activeSelf()) {
            // Activation may run code that asks the pool for the same template and grows this
            // list; returning right after means the loop never uses its iterators again.
            object->SetActive(true);
            return object;
        }
    }
    // Every object is in use: make one at the template's own place, with no parent.
    heft::GameObject* object =
        heft::Instantiate(source, source.transform.Position(), source.transform.Rotation());
    // Marked before it is listed, so no listed object lacks the marker that removes it.
    object->AddComponent<PooledObject>();
    entry.list.push_back(object);
    object->SetActive(true);
    return object;
}

// The reference is good until Flush drops the entry.
std::vector<heft::GameObject*>& SCR_Pool::GetObjectList(const heft::GameObject& source) {
    return EntryFor(source).list;
}

void SCR_Pool::DeactivateAllObject() {
    for (PoolEntry& entry : Entries())
        for (heft::GameObject* object : entry.list) {
            // Detached so that it no longer dies with its user's parent and can be handed out
            // again.
            object->transform.SetParent(nullptr);
            object->SetActive(false);
        }
}

void SCR_Pool::Flush() {
    // Holds the old lists while their objects are destroyed. Forget then walks the emptied pool
    // and can't erase from a vector this loop is still reading.
    std::deque<PoolEntry> flushed;
    flushed.swap(Entries()); // destroying takes objects off the lists (PooledObject)
    for (const PoolEntry& entry : flushed)
        for (heft::GameObject* object : entry.list)
            if (object->scene() == &object->engine().scenes.Persistent()) heft::Destroy(object);
}

void SCR_Pool::Forget(const heft::GameObject& object) {
    // An object that is on no list, such as one made before the last Flush, changes nothing.
    for (PoolEntry& entry : Entries())
        std::erase(entry.list, &object);
}

bool SCR_Pool::Holds(const heft::GameObject& object) {
    for (const PoolEntry& entry : Entries())
        if (std::find(entry.list.begin(), entry.list.end(), &object) != entry.list.end()) return true;
    return false;
}

const std::vector<heft::GameObject*>* SCR_Pool::FindObjectList(const heft::GameObject& source) {
    const PoolEntry* entry = FindEntry(source);
    return entry ? &entry->list : nullptr;
}

std::size_t SCR_Pool::EntryCount() {
    return Entries().size();
}

std::size_t SCR_Pool::ObjectCount() {
    std::size_t count = 0;
    for (const PoolEntry& entry : Entries())
        count += entry.list.size();
    return count;
}

// The visitor must not add or remove pooled objects: the loops hold iterators into the entries and
// their lists, which such a change can invalidate.
void SCR_Pool::ForEachInUse(const std::function<void(const heft::GameObject&)>& visit) {
    for (const PoolEntry& entry : Entries())
        for (const heft::GameObject* object : entry.list)
            if (object->activeSelf()) visit(*object);
}
