/*
 * Polls the reachability on a repeating real-time timer and keeps the answer only in the object's
 * scale, which Shown reads back for the dump.
 */
#include "game/services/CheckInternet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NetworkReachability.h"

#include <nlohmann/json.hpp>

void CheckInternet::OnEnable() {
    engine().AddDumpProvider(
        this, [this](nlohmann::json& network) { network["indicator"] = Shown(); }, "network");
}

void CheckInternet::OnDisable() {
    engine().RemoveDumpProviders(this);
}

void CheckInternet::Start() {
    Every(
        kPeriod, [this] { Check(); }, heft::Clock::Real);
}

void CheckInternet::Check() {
    const auto* network = engine().GetSystem<heft::NetworkReachability>();
    // Without a reachability system the device counts as connected, so the indicator stays hidden.
    const bool connected =
        !network || network->Current() != heft::Reachability::None; // none: nothing to tell
    transform().SetLocalScale(heft::Vec3(connected ? 0.0f : 1.0f));
}

bool CheckInternet::Shown() const {
    return transform().LocalScale() != heft::Vec3(0.0f);
}
