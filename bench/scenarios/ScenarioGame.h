#pragma once
// How a game scenario runs: the game's systems (without sound; the renderer only when asked,
// with a GL context current) on a portrait screen, the profile in memory only, the game
// installed with `content` and its persistent scene built.

#include "game/content/GameContent.h"

namespace heft {
class Engine;
}

namespace heft::bench {

void InstallScenarioGame(Engine& engine, GameContent content, bool withRenderer = false);

} // namespace heft::bench
