/*
 * Keeps one shared list of the enabled weights, in which each weight remembers its own index so
 * that it can leave without a search.
 */
#include "game/hole/ItemWeight.h"

#include "engine/core/Engine.h"

const std::vector<ItemWeight*>& ItemWeight::Active() {
    return List();
}

std::vector<ItemWeight*>& ItemWeight::List() {
    const heft::Engine* engine = heft::Engine::TryGet();
    const std::uint64_t serial = engine ? engine->serial() : 0;
    if (serial != engineSerial_) {
        active_.clear();
        engineSerial_ = serial;
    }
    return active_;
}

void ItemWeight::OnEnable() {
    std::vector<ItemWeight*>& list = List();
    slot_ = list.size();
    list.push_back(this);
}

void ItemWeight::OnDisable() {
    std::vector<ItemWeight*>& list = List();
    if (slot_ >= list.size() || list[slot_] != this) return; // listed under an engine now gone
    // Swap-remove: the last one takes this one's place.
    ItemWeight* last = list.back();
    // With slots 0 to 3, disabling slot 1 moves the weight at 3 into 1; a weight that is itself
    // last is just popped.
    list[slot_] = last;
    last->slot_ = slot_;
    list.pop_back();
}
