#pragma once
// A screen canvas with a full-screen overlay under it, handed to an effect manager for its
// floating texts: what the screens give it in the game, for tests that have no screens.

class EffectManager;

namespace heft::test {

void GiveTextCanvas(EffectManager& effects);

} // namespace heft::test
