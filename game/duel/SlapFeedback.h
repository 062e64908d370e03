#pragma once
// Where a duel fighter's sounds and hit effects go: the game's AudioManager and EffectManager,
// each called only when it exists. Sound numbers: 0-5 a hit, 6-14 the end of a turn, 15 a
// knockout; effect numbers 0 and 1 the hit.
//
// The two managers are not in the game yet (the screens and the effects bring them): until they
// are, these calls are where the fighters' feedback stops, and each body becomes the one call
// its comment names.

#include <span>

namespace heft {
class Transform;
}

namespace SlapFeedback {
// AudioManager::instance->PlaySound(id)
void PlaySound(int id);
// AudioManager::instance->PlayRandomSound(ids): one of the numbers, drawn uniformly
void PlayRandomSound(std::span<const int> ids);
// EffectManager::instance->SpawnFx(idFx, target, nullptr)
void SpawnFx(int idFx, heft::Transform* target);
} // namespace SlapFeedback
