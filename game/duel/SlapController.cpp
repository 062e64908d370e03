/*
 * Drives the duel as a state machine whose steps come from outside calls, delayed invokes and one
 * routine, each checked against statusSlap. The first frame picks and initialises the fighters; a
 * slap then draws its animation variants, starts the slapper and sets the damage, and the end of
 * the turn hands over to the other side. Whose turn it is lives in isPlayerSlap, which flips only
 * at the end of a turn, while statusSlap says how far that turn has got. A result closes the
 * machine and leads to the end screens.
 */
#include "game/duel/SlapController.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SCR_Pool.h"
#include "game/duel/EnemySlap.h"
#include "game/duel/PlayerSlap.h"

#include <nlohmann/json.hpp>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

namespace {

constexpr float kEnemyThinkTime = 1.0f;  // seconds into the enemy's turn before it slaps
constexpr float kResultToScreens = 2.0f; // seconds from the fall to the end screens

// Gives JSON null for a fighter not picked yet, so a dump taken before the first frame still
// works.
nlohmann::json FighterState(const BaseCharacterSlap* fighter) {
    if (!fighter) return nullptr;
    return {{"health", fighter->Health()},
            {"maxHealth", fighter->OriginHealth()},
            {"ragdoll", fighter->IsRagdoll()}};
}

} // namespace

SlapController* SlapController::instance = nullptr;

void SlapController::Awake() {
    instance = this;
}

void SlapController::OnDestroy() {
    // Clears the pointer only if it is still this one, so a controller that has since taken over
    // instance keeps it.
    if (instance == this) instance = nullptr;
}

void SlapController::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &SlapController::OnAnimationEndLoading));
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void SlapController::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &SlapController::OnAnimationEndLoading));
    // The provider's lambda holds this controller's pointer, so it must not outlive the enabled
    // state.
    engine().RemoveDumpProviders(this);
}

void SlapController::Start() {
    SCR_Pool::Flush();
    const DataManager* data = DataManager::instance;
    HEFT_ASSERT(data, "the duel needs the data manager of the persistent scene");
    // The player's variant follows the upgrade row of the current LevelSize, the enemy's the
    // current level's row. Both index the content lists, so the lists must have an entry for each
    // Muscle value in those tables.
    const auto m = static_cast<std::size_t>(data->UpgradeRow(data->LevelSize).Muscle);
    const auto n = static_cast<std::size_t>(data->CurrentLevelRow().Muscle);
    HEFT_ASSERT(m < listPlayerSlap.size() && n < listEnemySlap.size(), "a muscle variant without a fighter");
    player = listPlayerSlap[m];
    enemy = listEnemySlap[n];
    InitData();
}

void SlapController::InitData() {
    const DataManager& data = *DataManager::instance;
    const DataSlap& row = data.dataGame.DataSlap[static_cast<std::size_t>(data.CurrentLevelRow().Enemy)];
    originDamagePlayer = data.PlayerDamage();
    originDamageEnemy = row.EnemyAttack;
    skillEnemy = row.EnemySkill;
    player->OnInit(originDamagePlayer, data.PlayerHealth());
    enemy->OnInit(originDamageEnemy, row.EnemyHP);
    // Comes last because Ready is what lets the opening event start the first turn; by then both
    // fighters have their damage and health.
    ChangeStatus(StatusSlap::Ready);
}

void SlapController::ChangeStatus(StatusSlap status) {
    // Stored before posting, so a listener that reads statusSlap sees the new value. Listeners may
    // also change the status again before PostEvent returns.
    statusSlap = status;
    EventDispatcherExtension::PostEvent(this, EventID::OnUpdateUISlap, status);
}

void SlapController::OnAnimationEndLoading() {
    if (statusSlap != StatusSlap::Ready) return; // the duel opens once
    ChangeStatus(isPlayerSlap ? StatusSlap::PlayerReadySlap : StatusSlap::EnemyReadySlap);
}

void SlapController::Slap(ColorSection colorSection) {
    if (statusSlap != StatusSlap::PlayerReadySlap && statusSlap != StatusSlap::EnemyReadySlap) return;
    // Red and Yellow are normal slaps, Green a mega one; nothing else is ever produced.
    if (!SlapMultiplier(colorSection)) {
        // Leaves before any random draw or state change, so the turn stays open for another slap.
        heft::Log::Error("SlapController::Slap: no slap for the section {}", ColorSectionName(colorSection));
        return;
    }
    heft::Random& random = engine().random;
    if (colorSection != ColorSection::Green) {
        // Range includes both ends: three normal variants here and eleven after-slap ones on the
        // next line.
        IDNormalSlap = random.Range(0, 2);
        IDSadAfterSlap = random.Range(0, 10);
        SetSlapNormal();
    } else {
        IDMegaSlap = random.Range(0, 7);
        IDHappyAfterSlap = random.Range(0, 9);
        SetSlapMega();
    }
    lastSection_ = colorSection;
    // Must follow SetSlapNormal or SetSlapMega: they find the slapper through the ready status,
    // and once it reads Slap, Slapper() returns null and no animation would start.
    ChangeStatus(StatusSlap::Slap);
    // The turn flag has not flipped yet, so it still names the fighter who is slapping. Damage is
    // worked out from the origin value each time, so multipliers do not build up over turns.
    if (isPlayerSlap)
        damagePlayer = SlapDamage(originDamagePlayer, colorSection);
    else
        damageEnemy = SlapDamage(originDamageEnemy, colorSection);
}

BaseCharacterSlap* SlapController::Slapper() const {
    if (statusSlap == StatusSlap::EnemyReadySlap) return enemy;
    if (statusSlap == StatusSlap::PlayerReadySlap) return player;
    return nullptr;
}

void SlapController::SetSlapNormal() {
    isNormalSlap = true;
    if (BaseCharacterSlap* slapper = Slapper())
        slapper->Slap("NormalSlap", "IDNormalSlap", IDNormalSlap, "IDSadAfterSlap", IDSadAfterSlap);
}

void SlapController::SetSlapMega() {
    isNormalSlap = false;
    if (BaseCharacterSlap* slapper = Slapper())
        slapper->Slap("MegaSlap", "IDMegaSlap", IDMegaSlap, "IDHappyAfterSlap", IDHappyAfterSlap);
}

void SlapController::EndTurn() {
    // A fighter brought to 0 health has already set Result, so the slapper's pending end of turn
    // stops here and cannot reopen the duel.
    if (statusSlap != StatusSlap::Slap) return;
    const bool playerSlapped = isPlayerSlap;
    // Flipped before the status is posted, so listeners asking IsPlayerTurn() get the side whose
    // turn is starting.
    isPlayerSlap = !isPlayerSlap;
    if (!playerSlapped) {
        ChangeStatus(StatusSlap::PlayerReadySlap);
        return;
    }
    ChangeStatus(StatusSlap::EnemyReadySlap);
    // Checked again because a listener may have moved the status on during the post; the enemy's
    // slap is scheduled only if its turn still stands.
    if (statusSlap == StatusSlap::EnemyReadySlap) Invoke(&SlapController::DelayEnemySlap, kEnemyThinkTime);
}

ColorSection SlapController::DrawSection(const std::vector<float>& w, int r) {
    const auto sectionOf = [](std::size_t i) {
        return i == 0 ? ColorSection::Red : i == 1 ? ColorSection::Yellow : ColorSection::Green;
    };
    if (w.empty()) return ColorSection::Yellow;
    float s = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        s += w[i];
        // The strict comparison gives each weight exactly its share of the draws 0-99. With
        // weights 50, 30, 20: r = 49 gives Red (50 > 49), r = 50 gives Yellow (80 > 50) and r = 80
        // gives Green (100 > 80).
        if (s > static_cast<float>(r)) return sectionOf(i);
    }
    // Reached when the sum never exceeds r: weights 50, 30 with r = 90 stop at 80 and give Yellow,
    // the section of the last index.
    return sectionOf(w.size() - 1);
}

void SlapController::DelayEnemySlap() {
    const int r = engine().random.Range(0, 99);
    const std::vector<float>& w = skillLevels[static_cast<std::size_t>(skillEnemy)].percent;
    Slap(DrawSection(w, r));
}

void SlapController::ShowResult(bool isWin) {
    if (fxConfetti) fxConfetti->SetActive(true);
    // Set at once, not after the wait, so slaps and turn ends are refused during the two seconds
    // before the screens.
    ChangeStatus(StatusSlap::Result);
    StartRoutine(DelayShowUI(isWin));
}

heft::Routine SlapController::DelayShowUI(bool isWin) {
    co_await heft::WaitForSeconds{kResultToScreens};
    FreezeTheFallen();
    // The level has not advanced yet: the end screens do that.
    const bool newWeight =
        isWin && DataManager::instance && DataManager::instance->CurrentLevelRow().idNewWeight != 0;
    // Only a win on a level with a new weight takes this path, hence the fixed true; a loss or a
    // plain win goes straight to the end screen with its outcome.
    if (newWeight)
        EventDispatcherExtension::PostEvent(this, EventID::OnShowUINewWeight, true);
    else
        EventDispatcherExtension::PostEvent(this, EventID::OnShowUIEndGameSlap, isWin);
}

void SlapController::FreezeTheFallen() const {
    std::vector<heft::Rigidbody*> bodies;
    // Searches from the scene's roots rather than from this object, because the crowd is built as
    // an object of its own.
    for (const heft::GameObject* root : gameObject().scene()->Roots()) {
        root->GetComponentsInChildren(bodies);
        for (heft::Rigidbody* body : bodies)
            body->SetFrozen(true);
    }
}

void SlapController::DumpState(nlohmann::json& game) const {
    // Merges into the "duel" entry, so other keys already there are kept.
    game["duel"].update({
        {"statusSlap", std::string(StatusSlapName(statusSlap))},
        {"turn", isPlayerSlap ? "player" : "enemy"},
        {"player", FighterState(player)},
        {"enemy", FighterState(enemy)},
        {"damagePlayer", damagePlayer},
        {"damageEnemy", damageEnemy},
        {"lastSection", lastSection_ ? nlohmann::json(std::string(ColorSectionName(*lastSection_)))
                                     : nlohmann::json(nullptr)},
    });
}
