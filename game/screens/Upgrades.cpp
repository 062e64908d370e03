/*
 * Holds the upgrade table and the two ways back into it: from a button handler to its row, and
 * from a row to its index. Both work on the table's own elements, so rows are passed by reference.
 */
#include "game/screens/Upgrades.h"

#include "game/audio/AudioTuning.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIMiniGameAttackHole.h"
#include "game/services/AnalyticManager.h"

#include <algorithm>

using Hud = UIMiniGameAttackHole;

// Values go in by position. Neighbours of one type (level and price label; price, ad and max
// badge) can be swapped without a compile error. Each stored level is named twice: the field's
// type picks the getter, then the setter.
const std::array<Upgrade, 3> kUpgrades{{
    {"Timer", "ButtonTimer", &Hud::ButtonTimer, &PlayerPrefSave::LevelTimer, &PlayerPrefSave::LevelTimer,
     "txtLevelTimer", "Timer: Lv.", "clock", heft::Vec2(76), &Hud::txtLevelTimer, &Hud::txtPriceTimer,
     &Hud::objPriceTimer, &Hud::objAdsTimer, &Hud::objMaxTime, AudioTuning::kUpgradeTimer,
     &AnalyticManager::LogEventButtonUpgradeTimer, &AnalyticManager::LogEventButtonAdsUpgradeTimer,
     "Upgrade Timer", &Tutorial::btnTimer},
    {"Size", "ButtonSize", &Hud::ButtonSize, &PlayerPrefSave::LevelSize, &PlayerPrefSave::LevelSize,
     "txtLevelSize", "Size: Lv.", "grow", heft::Vec2(76), &Hud::txtLevelSize, &Hud::txtPriceSize,
     &Hud::objPriceSize, &Hud::objAdsSize, &Hud::objMaxSize, AudioTuning::kUpgradeSize,
     &AnalyticManager::LogEventButtonUpgradeSize, &AnalyticManager::LogEventButtonAdsUpgradeSize,
     "Upgrade Size", &Tutorial::btnSize},
    {"Power", "ButtonMuscle", &Hud::ButtonMuscle, &PlayerPrefSave::LevelPower, &PlayerPrefSave::LevelPower,
     "txtLevelMuscle", "Power: Lv.", "dumbbell", heft::Vec2(96, 48), &Hud::txtLevelMuscle,
     &Hud::txtPriceMuscle, &Hud::objPriceMuscle, &Hud::objAdsMuscle, &Hud::objMaxPower,
     AudioTuning::kUpgradePower, &AnalyticManager::LogEventButtonUpgradePower,
     &AnalyticManager::LogEventButtonAdsUpgradePower, "Upgrade Power", &Tutorial::btnPower},
}};

const Upgrade& UpgradeOf(void (Hud::*handler)()) {
    // The result is not checked against end(), so the handler must belong to a row.
    return *std::find_if(kUpgrades.begin(), kUpgrades.end(),
                         [handler](const Upgrade& upgrade) { return upgrade.handler == handler; });
}

std::size_t IndexOf(const Upgrade& upgrade) {
    // Pointer distance: the Size row gives 1. A copied Upgrade would give a meaningless number.
    return static_cast<std::size_t>(&upgrade - kUpgrades.data());
}
