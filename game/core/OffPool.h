#pragma once
// Puts a pooled object back after a fixed time: each time the object is enabled it is
// deactivated again `timeOff` seconds of game time later, which makes it free in the pool.
// Deactivating it earlier cancels the pending call, so a reused object always gets its whole
// time.

#include "engine/core/Component.h"

class OffPool : public heft::Behaviour {
public:
    float timeOff = 1; // seconds the object stays active

    void OnEnable() override;
    void OnDisable() override;

private:
    void TurnOff();
};
