#pragma once
// The object pool: every object ever made from a template is kept and reused, and an object
// is free exactly when it is inactive. One entry per template (compared by identity), in the
// order templates were first asked for. The pool refers to its objects but does not own them:
// each lives in the scene that was active when it was made (or under the parent its user
// gives it) and dies with it.
//
// Each game scene flushes the pool on its first frame. Between an unload and that flush the
// pool still lists the unloaded scene's objects; so that such a request can never reach a
// freed object, each pooled object carries a PooledObject marker that takes it off its list
// when it is destroyed.
//
// Cost: a request walks the entries and then the template's list until a free object; it
// allocates only when every object of the template is in use (the pool grows to the most
// objects of a template that were active at once since the last flush).
//
// Entries never move: a new object's Awake or OnEnable may ask the pool for another template
// (adding an entry) while the request that made it still holds its own entry.

#include "game/core/PoolEntry.h"

#include <deque>
#include <functional>
#include <vector>

namespace heft {
class GameObject;
}

class SCR_Pool {
public:
    // A free object made from `source`, activated. The caller places and parents it.
    static heft::GameObject* GetFreeObject(const heft::GameObject& source);
    static heft::GameObject* GetFreeObjectFromEntry(PoolEntry& entry, const heft::GameObject& source);
    // The live list of every object made from `source` (the entry is made if missing).
    static std::vector<heft::GameObject*>& GetObjectList(const heft::GameObject& source);
    // Detaches every pooled object from its parent and deactivates it.
    static void DeactivateAllObject();
    // Forgets every entry and every object. The objects of game scenes are left as they are (they
    // die with their scene); those of the persistent scene (floating texts and coins moved onto
    // the screens' canvas) are destroyed, as nothing would ever reuse or free them: left, they
    // would pile up with every level played.
    static void Flush();

    // Takes a destroyed object off its list (called by PooledObject).
    static void Forget(const heft::GameObject& object);
    // Whether some entry lists the object (false for one made before the last Flush).
    static bool Holds(const heft::GameObject& object);
    // The live list of `source`'s objects, or null when the template has no entry (never adds one).
    static const std::vector<heft::GameObject*>* FindObjectList(const heft::GameObject& source);
    static std::size_t EntryCount();
    // Objects on every entry's list, in use or free.
    static std::size_t ObjectCount();
    // Calls `visit` with each listed object in use (active).
    static void ForEachInUse(const std::function<void(const heft::GameObject&)>& visit);

private:
    static std::deque<PoolEntry>& Entries();
    static PoolEntry* FindEntry(const heft::GameObject& source);
    static PoolEntry& EntryFor(const heft::GameObject& source);
};
