/*
 * Gives an event topic its readable name by using its number as an index into a fixed table.
 */
#include "game/core/EventID.h"

#include <array>

std::string_view EventIDName(EventID id) {
    // The order must match the numbers in EventID, since nothing else links the two: value 8 reads
    // the ninth entry, "OnAnimationEndLoading". A topic inserted in one place only would shift the
    // names after it.
    static constexpr std::array<std::string_view, kEventIDCount> names = {
        "OnChangeAnimPlayer",
        "UpgradeStats",
        "OnChangeLaguage",
        "OnChangeFont",
        "OnShowLoading",
        "OnChangeMoney",
        "OnChangeGem",
        "OnUpdateIdle",
        "OnAnimationEndLoading",
        "OnUpdateUiStamina",
        "OnShowUIResult",
        "OnChangeAnimCharUi",
        "OnShowUIUnlockDumbell",
        "OnShowUIMuscleUp",
        "OnChangeColorMaterial",
        "OnChangeLevel",
        "OnZoomCam",
        "OnUseMagnet",
        "OnUseBoostSpeed",
        "OnAdsTime",
        "OnShowUiTimeup",
        "OnShowUINewWeight",
        "OnUpdateUITotalPower",
        "OnUpdateUISlap",
        "OnUpdateHpSlap",
        "OnShowUIEndGameSlap",
        "OnShowUIBonus",
    };
    const auto index = static_cast<std::int32_t>(id);
    // Casts from arbitrary integers can be negative or too large, so both ends are checked before
    // indexing.
    return index >= 0 && index < kEventIDCount ? names[static_cast<std::size_t>(index)] : "?";
}
