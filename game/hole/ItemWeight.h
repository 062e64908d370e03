#pragma once
// The marker on every weight of a map: its kind (row of DataWeight, which is also the lowest
// size level that can lift it) and whether it is a bonus weight, whose capture spins the
// character. The vision cone reads it; it has no behaviour of its own.

#include "engine/core/Component.h"

class ItemWeight : public heft::Behaviour {
public:
    int idWeight = 0;
    bool isBonus = false;
};
