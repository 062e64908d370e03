/*
 * Redirects a cloned variant's pieces to the clone's own objects, so switching them leaves the
 * source model alone.
 */
#include "game/characters/SkinVariant.h"

#include "engine/core/CloneMap.h"

void SkinVariant::OnCloned(const heft::CloneMap& map) {
    for (heft::GameObject*& piece : pieces)
        piece = map.Remap(piece);
}
