/*
 * Keeps each engine's list of enabled weights: OnEnable appends the weight and notes its index, so
 * OnDisable can take it out without a search.
 */
#include "game/maps/ItemWeight.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

// Disabling a weight reorders this list, so a loop over it must not disable weights as it goes.
const std::vector<ItemWeight*>& ItemWeight::Active(heft::Engine& engine) {
    return engine.Local<ActiveList>().weights;
}

void ItemWeight::OnEnable() {
    std::vector<ItemWeight*>& list = engine().Local<ActiveList>().weights;
    slot_ = list.size();
    list.push_back(this);
}

void ItemWeight::OnDisable() {
    std::vector<ItemWeight*>& list = engine().Local<ActiveList>().weights;
    HEFT_ASSERT(slot_ < list.size() && list[slot_] == this, "an enabled weight is listed at its slot");
    // Swap-remove: the last one takes this one's place.
    ItemWeight* last = list.back();
    // Also holds when this weight is itself the last: it is written over itself, then popped.
    list[slot_] = last;
    last->slot_ = slot_;
    list.pop_back();
}
