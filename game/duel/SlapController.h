#pragma once
// Runs one slap duel: picks the two fighters, derives their damage and health from the total
// power of the hole game and the level's duel row, and runs the turns (the player slaps first,
// then the enemy, alternately) until one fighter's health reaches 0. A slap's colour section
// makes it a normal or a mega slap with its damage multiplier; the enemy's section is drawn with
// the weights of its skill. At the result the confetti goes on and, 2 s later, the end screens
// are opened through the event bus. Lives in the duel's scene, so every duel starts afresh.
//
// The turn machine (statusSlap, posted as OnUpdateUISlap on every change):
//   None -> Ready               first frame: fighters picked and initialised
//   Ready -> PlayerReadySlap    OnAnimationEndLoading: the HUD shows the bar
//   PlayerReadySlap -> Slap     the HUD's tap: Slap(section)
//   Slap -> EnemyReadySlap      EndTurn, 4 s after the player's slap began; 1 s later the draw
//   EnemyReadySlap -> Slap      DelayEnemySlap: Slap(drawn section)
//   Slap -> PlayerReadySlap     EndTurn, 4 s after the enemy's slap began
//   Slap -> Result              the victim's health reached 0: ShowResult
// A slap asked for outside PlayerReadySlap and EnemyReadySlap (a second tap, a tap after the
// result) is ignored, as are EndTurn outside Slap and the opening outside Ready: each would
// overwrite the damage of a slap in flight or bring a finished duel back.
//
// Waits (seconds of game time): 4 before EndTurn (the slapper's), 1 before DelayEnemySlap, 2 in
// DelayShowUI. Each is started only by the step before it, so they never overlap.
//
// The end screens open over the mat for the rest of the duel's scene: as they open, every body
// of the scene is frozen where it lies. The fallen have come down by then, and under the screens
// nobody watches them slide and twitch for the seconds until the scene goes, which took Bullet
// about a quarter of a whole game's CPU (animated spectators touching them kept them awake).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/DataGame.h"
#include "game/duel/ColorSection.h"
#include "game/duel/StatusSlap.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace heft {
class GameObject;
}

class BaseCharacterSlap;
class PlayerSlap;
class EnemySlap;

class SlapController : public heft::Behaviour {
public:
    static SlapController* instance; // set in Awake, cleared in OnDestroy

    StatusSlap statusSlap = StatusSlap::None;
    std::vector<PlayerSlap*> listPlayerSlap; // content: the player fighter per muscle variant
    std::vector<EnemySlap*> listEnemySlap;   // content: the enemy fighter per muscle variant
    PlayerSlap* player = nullptr;            // the fighters of this duel (picked on the first frame)
    EnemySlap* enemy = nullptr;
    int IDMegaSlap = 0;                     // variant of the current mega slap, 0-7
    int IDNormalSlap = 0;                   // variant of the current normal slap, 0-2
    int IDHappyAfterSlap = 0;               // after-slap variant drawn with a mega slap, 0-9
    int IDSadAfterSlap = 0;                 // after-slap variant drawn with a normal slap, 0-10
    bool isNormalSlap = false;              // the current slap is a normal one; the victim reads it
    std::vector<SkillLevel> skillLevels;    // content: the enemy's section weights per skill
    float damagePlayer = 0;                 // damage of the player's current slap
    float damageEnemy = 0;                  // damage of the enemy's current slap
    heft::GameObject* fxConfetti = nullptr; // content: switched on at the result

    void InitData();
    void ChangeStatus(StatusSlap status);
    // Starts the slap of the fighter whose turn it is (the HUD's tap, the enemy's draw).
    void Slap(ColorSection colorSection);
    void SetSlapNormal();
    void SetSlapMega();
    // Called by the slapper 4 s after its slap began.
    void EndTurn();
    // The enemy's weighted draw, 1 s into its turn.
    void DelayEnemySlap();
    // Called by the fighter whose health reached 0; isWin when it was the enemy.
    void ShowResult(bool isWin);
    heft::Routine DelayShowUI(bool isWin);
    // Every rigid body of the duel's scene stops where it is (the end screens cover the mat).
    void FreezeTheFallen() const;
    void OnAnimationEndLoading();

    // The section the enemy lands for a draw r (0-99) with weights w: the first index at which
    // the running sum exceeds r gives Red (0), Yellow (1) or Green (2 and after). Weights that
    // stop short of r (a sum below 100) give the last weight's section, so the enemy always
    // slaps; no weights at all give Yellow.
    static ColorSection DrawSection(const std::vector<float>& w, int r);

    bool IsPlayerTurn() const { return isPlayerSlap; }
    // The section of the last slap started, by either fighter; none before the first.
    std::optional<ColorSection> LastSection() const { return lastSection_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The fighter whose turn is starting: the enemy in EnemyReadySlap, the player in
    // PlayerReadySlap, nobody otherwise.
    BaseCharacterSlap* Slapper() const;
    void DumpState(nlohmann::json& game) const;

    bool isPlayerSlap = true; // whose turn it is: the player opens
    int skillEnemy = 0;       // row of skillLevels for this duel
    float originDamagePlayer = 0;
    float originDamageEnemy = 0;
    std::optional<ColorSection> lastSection_;
};
