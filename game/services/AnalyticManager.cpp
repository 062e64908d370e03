/*
 * Sends named events to the analytics service of the current engine. The service is looked up at
 * every call, so the static operations work without an instance; LogLevelEvent adds the stored
 * level, and the button and level operations just give it their names. Start asks for a dependency
 * check, whose answer reaches OnDependencies, which keeps the app and sends the first event.
 */
#include "game/services/AnalyticManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "game/core/PlayerPrefSave.h"

namespace {
// Null when the engine has no analytics system; the event operations then do nothing.
heft::Analytics* Service() {
    return heft::Engine::Current().GetSystem<heft::Analytics>();
}
} // namespace

void AnalyticManager::Start() {
    heft::Analytics* service = Service();
    if (!service) return;
    // The answer may outlive this component, so it holds only a weak pointer and leaves `this`
    // alone once that has expired.
    service->CheckDependencies([this, alive = std::weak_ptr<int>(alive_)](heft::AnalyticsStatus status) {
        if (!alive.expired()) OnDependencies(status);
    });
}

void AnalyticManager::OnDependencies(heft::AnalyticsStatus status) {
    if (status != heft::AnalyticsStatus::Available) {
        heft::Log::Error("Could not resolve all Beacon dependencies: {}", heft::AnalyticsStatusName(status));
        return;
    }
    app = Service()->DefaultApp();
    LogEventInitBeacon();
    heft::Log::Info("init beacon");
}

void AnalyticManager::LogLevelEvent(std::string_view name) {
    // The level is read at the moment of the call, so an event sent after the level has moved on
    // carries the new one. The braces widen it to 64 bits and reject a narrowing type at compile
    // time.
    if (heft::Analytics* service = Service())
        service->LogEvent(name, kLevelParameter, std::int64_t{PlayerPrefSave::LevelCurrent()});
}

void AnalyticManager::LogEventInitBeacon() {
    // Does not go through LogLevelEvent: this event carries an empty text under its own parameter,
    // not the level.
    if (heft::Analytics* service = Service()) service->LogEvent("Init_Beacon", "total_join", std::string());
}

// clang-format off
void AnalyticManager::LogEventButtonUpgradeTimer() { LogLevelEvent("ButtonUpgradeTimer"); }
void AnalyticManager::LogEventButtonAdsUpgradeTimer() { LogLevelEvent("ButtonAdsUpgradeTimer"); }
void AnalyticManager::LogEventButtonUpgradeSize() { LogLevelEvent("ButtonUpgradeSize"); }
void AnalyticManager::LogEventButtonAdsUpgradeSize() { LogLevelEvent("ButtonAdsUpgradeSize"); }
void AnalyticManager::LogEventButtonUpgradePower() { LogLevelEvent("ButtonUpgradePower"); }
void AnalyticManager::LogEventButtonAdsUpgradePower() { LogLevelEvent("ButtonAdsUpgradePower"); }
void AnalyticManager::LogEventBtnAdsSpeed() { LogLevelEvent("BtnAdsSpeed"); }
void AnalyticManager::LogEventBtnAdsMagnet() { LogLevelEvent("BtnAdsMagnet"); }
void AnalyticManager::LogEventBtnAdsTime() { LogLevelEvent("BtnAdsTime"); }
void AnalyticManager::LogEventBtnAdsTimeOut() { LogLevelEvent("BtnAdsTimeOut"); }
void AnalyticManager::LogEventBtnAdsRewardEndGame() { LogLevelEvent("BtnAdsRewardEndGame"); }
void AnalyticManager::LogEventBtnreplay() { LogLevelEvent("Btnreplay"); }
void AnalyticManager::LogEventBtnZoom() { LogLevelEvent("BtnZoom"); }
void AnalyticManager::LogEventClearMap() { LogLevelEvent("ClearMap"); }
void AnalyticManager::LogEventWinSlap() { LogLevelEvent("WinSlap"); }
void AnalyticManager::LogEventLoseSlap() { LogLevelEvent("LoseSlap"); }
void AnalyticManager::LogEventStartLevel() { LogLevelEvent(kStartLevelEvent); }
// clang-format on
