#pragma once
// Builds the hole game's scene (build index 1), loaded each time the game enters
// SceneAttackHole: the hole game's managers, the character, the camera rig and the map.

#include "game/content/GameContent.h"

namespace heft {
class Scene;
}

void BuildAttackHoleScene(heft::Scene& scene, const GameContent& content);
