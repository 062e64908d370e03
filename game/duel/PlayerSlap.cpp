/*
 * Mirrors the enemy's side: the damage is read from SlapController as the slap lands, and a hit
 * received leads to Fall only if TakeHit returns true.
 */
#include "game/duel/PlayerSlap.h"

#include "engine/core/Log.h"
#include "game/duel/EnemySlap.h"
#include "game/duel/SlapController.h"

void PlayerSlap::OnSlapHit() {
    const SlapController* controller = SlapController::instance;
    if (controller && controller->enemy) controller->enemy->OnGetSlapHit(controller->damagePlayer);
}

void PlayerSlap::OnGetSlapHit(float _damage) {
    heft::Log::Info("damage {}", _damage);
    if (!TakeHit(_damage)) return;
    Fall(SlapController::instance ? SlapController::instance->enemy : nullptr, false);
}
