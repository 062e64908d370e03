#pragma once
// Builds the duel's scene (build index 2), loaded each time the game enters SceneSlap: the
// duel controller, the two fighters, the arena and its spectators.

#include "game/content/GameContent.h"

namespace heft {
class Scene;
}

void BuildSlapScene(heft::Scene& scene, const GameContent& content);
