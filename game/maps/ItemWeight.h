#pragma once
// The marker on every weight of a map: its kind (row of DataWeight, which is also the lowest
// size level that can lift it) and whether it is a bonus weight, whose capture spins the
// character. The vision cone reads it. Its one piece of behaviour is keeping the list of the
// weights that are active now, so the bot need not search the map's hierarchy every frame.

#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

namespace heft {
class Engine;
}

class ItemWeight : public heft::Behaviour {
public:
    int idWeight = 0;
    bool isBonus = false;

    // Every enabled weight on an active object of `engine`, in no particular order.
    static const std::vector<ItemWeight*>& Active(heft::Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The engine's list (Engine::Local): it goes with the engine.
    struct ActiveList {
        std::vector<ItemWeight*> weights;
    };

    std::size_t slot_ = 0; // index in the list while listed
};
