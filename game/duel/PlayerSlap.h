#pragma once
// The player's fighter: its slaps land on the controller's enemy with damagePlayer; its fall is
// the duel lost.

#include "game/duel/BaseCharacterSlap.h"

class PlayerSlap : public BaseCharacterSlap {
public:
    PlayerSlap() : BaseCharacterSlap(true) {}

    void OnSlapHit() override;
    void OnGetSlapHit(float _damage) override;
};
