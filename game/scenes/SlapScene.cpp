#include "game/scenes/SlapScene.h"

void BuildSlapScene(heft::Scene&, const GameContent&) {
    // The duel's objects are added here as the duel is built.
}
