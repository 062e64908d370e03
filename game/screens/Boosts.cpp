/*
 * Holds the boost rows and the lookup that turns a button's handler back into its row. Each reward
 * is a captureless lambda that only posts a topic with the screen as its sender; the extra-time
 * one also carries its seconds.
 */
#include "game/screens/Boosts.h"

#include "game/core/EventDispatcher.h"
#include "game/screens/UIMiniGameAttackHole.h"
#include "game/services/AnalyticManager.h"

#include <algorithm>

using Observer::EventDispatcherExtension;
using Hud = UIMiniGameAttackHole;

namespace {
// The caption "+10s" in the table is a separate literal, so the two have to change together.
constexpr float kAddTime = 10; // seconds the extra-time boost adds
} // namespace

const std::array<Boost, 3> kBoosts{{
    {"ButtonMagnet", &Hud::ButtonMagnet, "magnet", "MAGNET", &Hud::btnMagnet, "ads magnet",
     &AnalyticManager::LogEventBtnAdsMagnet,
     [](const Hud& hud) { EventDispatcherExtension::PostEvent(&hud, EventID::OnUseMagnet); }},
    {"ButtonBoostSpeed", &Hud::ButtonBoostSpeed, "speed", "SPEED", &Hud::btnSpeed, "ads speed",
     &AnalyticManager::LogEventBtnAdsSpeed,
     [](const Hud& hud) { EventDispatcherExtension::PostEvent(&hud, EventID::OnUseBoostSpeed); }},
    {"ButtonAddTimer", &Hud::ButtonAddTimer, "clock", "+10s", &Hud::btnTimer, "ads add timer",
     &AnalyticManager::LogEventBtnAdsTime,
     [](const Hud& hud) { EventDispatcherExtension::PostEvent(&hud, EventID::OnAdsTime, kAddTime); }},
}};

// `handler` must belong to a row of kBoosts, because the search result is dereferenced without a
// check for the end.
const Boost& BoostOf(void (Hud::*handler)()) {
    return *std::find_if(kBoosts.begin(), kBoosts.end(),
                         [handler](const Boost& boost) { return boost.handler == handler; });
}
