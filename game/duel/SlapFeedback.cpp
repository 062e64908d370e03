/*
 * Empty bodies: a call returns at once and its arguments go unused.
 */
#include "game/duel/SlapFeedback.h"

namespace SlapFeedback {

void PlaySound(int) {}

void PlayRandomSound(std::span<const int>) {}

void SpawnFx(int, heft::Transform*) {}

} // namespace SlapFeedback
