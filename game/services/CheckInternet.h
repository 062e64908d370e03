#pragma once
// The no-connection indicator: once a second of real time (so also while the game is paused)
// it reads the device's network reachability, and shows its object (local scale 1) when there
// is no connection, hides it (scale 0) when there is one, through the carrier or a local
// network. The first look comes a second after its first frame; it never stops. Sits on an
// object that lives for the whole run (content: the icon, built hidden).

#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>

class CheckInternet : public heft::Behaviour {
public:
    static constexpr float kPeriod = 1.0f; // seconds of real time between looks

    // Whether the indicator shows (its scale is not zero).
    bool Shown() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Check();
};
