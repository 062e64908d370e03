/*
 * Writes each pair into both rows, so Collides(a, b) and Collides(b, a) agree: turning off 2-5
 * clears bit 5 of row 2 and bit 2 of row 5.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

namespace heft {

void LayerCollisionMatrix::SetCollision(int a, int b, bool collide) {
    if (LayerBit(a) == 0 || LayerBit(b) == 0) {
        Log::Error("physics: layer collision {}-{} ignored, layers are 0..31", a, b);
        return;
    }
    auto& rowA = rows_[static_cast<std::size_t>(a)];
    auto& rowB = rows_[static_cast<std::size_t>(b)];
    if (collide) {
        rowA |= LayerBit(b);
        rowB |= LayerBit(a);
    } else {
        rowA &= ~LayerBit(b);
        rowB &= ~LayerBit(a);
    }
}

} // namespace heft
