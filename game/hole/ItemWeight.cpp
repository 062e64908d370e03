#include "game/hole/ItemWeight.h"

void ItemWeight::OnEnable() {
    slot_ = active_.size();
    active_.push_back(this);
}

void ItemWeight::OnDisable() {
    // Swap-remove: the last one takes this one's place.
    ItemWeight* last = active_.back();
    active_[slot_] = last;
    last->slot_ = slot_;
    active_.pop_back();
}
