#pragma once
// The topics of the event bus. The numbers are part of the game's contract (they are the
// values posted and heard) and never change; topics nobody posts keep their place.

#include <cstdint>
#include <string_view>

enum class EventID : std::int32_t {
    OnChangeAnimPlayer = 0,
    UpgradeStats = 1,
    OnChangeLaguage = 2,
    OnChangeFont = 3,
    OnShowLoading = 4, // MessageUILoading
    OnChangeMoney = 5,
    OnChangeGem = 6,
    OnUpdateIdle = 7,
    OnAnimationEndLoading = 8,
    OnUpdateUiStamina = 9,
    OnShowUIResult = 10,     // MessageUiResult
    OnChangeAnimCharUi = 11, // StatusAnimPlayerOnUi
    OnShowUIUnlockDumbell = 12,
    OnShowUIMuscleUp = 13,
    OnChangeColorMaterial = 14,
    OnChangeLevel = 15,
    OnZoomCam = 16,
    OnUseMagnet = 17,
    OnUseBoostSpeed = 18,
    OnAdsTime = 19,         // float: seconds to add to the countdown
    OnShowUiTimeup = 20,    // bool: true when the map was cleared
    OnShowUINewWeight = 21, // bool, always true
    OnUpdateUITotalPower = 22,
    OnUpdateUISlap = 23,      // StatusSlap
    OnUpdateHpSlap = 24,      // MessageUIHpSlap
    OnShowUIEndGameSlap = 25, // bool: true when the duel was won
    OnShowUIBonus = 26,
};

inline constexpr int kEventIDCount = 27;

// The topic's name as spelled above ("?" for a value outside the enumeration).
std::string_view EventIDName(EventID id);
