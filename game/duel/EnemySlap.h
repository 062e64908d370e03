#pragma once
// The enemy's fighter: its slaps land on the controller's player with damageEnemy; its fall is
// the duel won.

#include "game/duel/BaseCharacterSlap.h"

class EnemySlap : public BaseCharacterSlap {
public:
    EnemySlap() : BaseCharacterSlap(false) {}

    void OnSlapHit() override;
    void OnGetSlapHit(float _damage) override;
};
