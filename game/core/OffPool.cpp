/*
 * Enabling schedules TurnOff, whose deactivation runs OnDisable and clears any pending call.
 */
#include "game/core/OffPool.h"

#include "engine/core/GameObject.h"

void OffPool::OnEnable() {
    Invoke(&OffPool::TurnOff, timeOff);
}

void OffPool::OnDisable() {
    CancelInvoke(&OffPool::TurnOff);
}

void OffPool::TurnOff() {
    gameObject().SetActive(false);
}
