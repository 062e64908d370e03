#pragma once
// The duel's screen: the power bar with its sweeping arrow, the slap button (BtnSlap), the
// damage preview of the player's next slap, the two name plates and each fighter's health bar
// with its text. It shows when the game enters the duel and hides at the duel's result; the bar,
// the arrow, the preview and the button show on each player turn and hide at each slap.
//
// The bar is read in the arrow's anchored units (PowerBar): each player turn the arrow starts at
// the left end (-215, 57) and sweeps to the right end and back, one crossing a second, linear,
// for as long as the turn lasts; the preview is refreshed on every step of that sweep. The tap
// stops the arrow where it is and gives the controller the section under it. The bar's coloured
// areas are laid out from PowerBar's edges, so what the player sees is what the tap reads.
//
// Health texts: the player's "c/m" with both rounded to one decimal place, the enemy's "c/m"
// with m in full (rounding to the nearest tenth, halves to even; 12.0 prints as 12).
//
// In the duel the dump's game.duel gains `arrowX` (the arrow's anchored x) and `preview` (the
// preview's text).

#include "engine/core/Component.h"
#include "game/core/GameState.h"
#include "game/core/Payload.h"
#include "game/duel/StatusSlap.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace heft {
class GameObject;
class Image;
class Label;
class RectTransform;
} // namespace heft
class BaseUI;
struct MessageUIHpSlap;

class UIMinigameSlap : public heft::Behaviour {
public:
    static constexpr const char* kSlapControl = "BtnSlap";
    heft::GameObject* objColorBar = nullptr;
    heft::GameObject* objNamePlayer = nullptr;
    heft::GameObject* objNameEnemy = nullptr; // its first child carries the name's label
    heft::GameObject* objButtonSlap = nullptr;
    heft::RectTransform* arrow = nullptr; // its anchored x is the bar's reading
    heft::Image* imgHpPlayer = nullptr;   // filled 0-1
    heft::Image* imgHpEnemy = nullptr;
    heft::Label* txtPlayer = nullptr;
    heft::Label* txtEnemy = nullptr;
    heft::Label* txtDamagePlayer = nullptr; // the preview

    void BtnSlap();
    void GameStateManager_OnStateChanged(GameState current, GameState last, const Observer::Payload& data);
    void OnAnimationEndLoading();
    void OnUpdateUISlap(StatusSlap status);
    void OnUpdateHpSlap(const MessageUIHpSlap& hp);
    void ShowAnimTarget(const std::vector<heft::GameObject*>& targets);

    // "c/m": c to one decimal; m to one decimal for the player, in full for the enemy.
    static std::string HealthText(float current, float max, bool isPlayer);
    // The preview for a base damage and an arrow reading: the slap's damage, as shown.
    static std::string PreviewText(float originDamage, float arrowX);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSweep();
    void RefreshPreview();
    void ShowBar(bool shown);
    void DumpState(nlohmann::json& game) const;

    BaseUI* popup = nullptr; // on the same object, taken on the first frame
    float oringinDamagePlayer = 0;
};
