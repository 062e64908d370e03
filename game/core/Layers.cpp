/*
 * Starts from the matrix's defaults and switches off two layer pairs.
 */
#include "game/core/Layers.h"

heft::LayerCollisionMatrix Layers::CollisionMatrix() {
    heft::LayerCollisionMatrix matrix;
    matrix.SetCollision(Player, Weights, false);
    matrix.SetCollision(Weights, Weights, false);
    return matrix;
}
