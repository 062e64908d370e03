#pragma once
// Reports what the player does to the platform's analytics service: one event per press of an
// ad or upgrade button, the start of each hole game, a cleared map and each duel's outcome,
// each with the parameter "levelcurrent" = the stored "LevelCurrent" at the moment of the call.
// One instance in the persistent scene initialises the service on its first frame and sends
// "Init_Beacon" once the service reports its dependencies ready. The event operations are
// static and need no instance: they are sent whether or not the service became ready (it
// takes them either way), and dropped only by a run without the service.
//
// A button's handler sends its event after its request, whatever the request's outcome:
//   AnalyticManager::LogEventBtnZoom();

#include "engine/core/Component.h"

#include <memory>
#include <string_view>

namespace heft {
struct AnalyticsApp;
enum class AnalyticsStatus;
} // namespace heft

class AnalyticManager : public heft::Behaviour {
public:
    static constexpr std::string_view kLevelParameter = "levelcurrent";
    static constexpr std::string_view kStartLevelEvent = "StartLevel";

    static void LogEventInitBeacon();
    static void LogEventButtonUpgradeTimer();
    static void LogEventButtonAdsUpgradeTimer();
    static void LogEventButtonUpgradeSize();
    static void LogEventButtonAdsUpgradeSize();
    static void LogEventButtonUpgradePower();
    static void LogEventButtonAdsUpgradePower();
    static void LogEventBtnAdsSpeed();
    static void LogEventBtnAdsMagnet();
    static void LogEventBtnAdsTime();
    static void LogEventBtnAdsTimeOut();
    static void LogEventBtnAdsRewardEndGame();
    static void LogEventBtnreplay();
    static void LogEventBtnZoom();
    static void LogEventClearMap();
    static void LogEventWinSlap();
    static void LogEventLoseSlap();
    static void LogEventStartLevel();

    // The service's default app instance, once it reported ready; null before and after a failure.
    const heft::AnalyticsApp* App() const { return app; }

    void Start() override;

private:
    // One event with "levelcurrent".
    static void LogLevelEvent(std::string_view name);
    void OnDependencies(heft::AnalyticsStatus status);

    const heft::AnalyticsApp* app = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // the service's answer checks it
};
