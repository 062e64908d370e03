#include "game/scenes/AttackHoleScene.h"

void BuildAttackHoleScene(heft::Scene&, const GameContent&) {
    // The hole game's objects are added here as the hole game is built.
}
