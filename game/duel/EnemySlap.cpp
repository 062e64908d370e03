/*
 * Hands a landed slap to the player through SlapController, and falls only when TakeHit returns
 * true for one received; without a controller the slap does nothing.
 */
#include "game/duel/EnemySlap.h"

#include "game/duel/PlayerSlap.h"
#include "game/duel/SlapController.h"

void EnemySlap::OnSlapHit() {
    const SlapController* controller = SlapController::instance;
    if (controller && controller->player) controller->player->OnGetSlapHit(controller->damageEnemy);
}

void EnemySlap::OnGetSlapHit(float _damage) {
    if (!TakeHit(_damage)) return;
    Fall(SlapController::instance ? SlapController::instance->player : nullptr, true);
    PlayHitSound(); // the enemy's knockout ends on a slap's crack too
}
