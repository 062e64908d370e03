#pragma once
// The marker on every weight of a map: its kind (row of DataWeight, which is also the lowest
// size level that can lift it) and whether it is a bonus weight, whose capture spins the
// character. The vision cone reads it. Its one piece of behaviour is keeping the list of the
// weights that are active now, so the bot need not search the map's hierarchy every frame.

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ItemWeight : public heft::Behaviour {
public:
    int idWeight = 0;
    bool isBonus = false;

    // Every enabled weight on an active object of the running engine, in no particular order.
    static const std::vector<ItemWeight*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The list, emptied first when the engine it was filled under has been replaced (a world
    // is freed without callbacks, so its weights never left the list).
    static std::vector<ItemWeight*>& List();

    static inline std::vector<ItemWeight*> active_;
    static inline std::uint64_t engineSerial_ = 0;
    std::size_t slot_ = 0; // index in active_ while listed
};
