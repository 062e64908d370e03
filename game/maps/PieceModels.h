#pragma once
// The looks of a map's solid pieces, built from the scene's MapKit: the breakable walls (brick
// blocks painted by strength, with the strength written on both faces and on top) and the
// obstacles (crate, pillar, fence, rock, tree, bench, container). Looks only: the map builder
// adds the colliders, layers and behaviours.

#include "game/maps/MapData.h"

#include <cstdint>

namespace heft {
class Transform;
}

class MapKit;

namespace PieceModels {

// The brick colour of a wall of strength `level`: weak walls are pale and cool, strong ones
// deep and warm, so a player learns the order. Past the palette the last colour repeats.
std::uint32_t WallColor(int level);

// A wall's bricks and its strength figure under `root`, at scale 1 (2.0 x 1.6 x 0.6, standing
// on y = 0, centred on x and z). `rotY` is the wall's yaw: the figure on top is turned back by
// it so it reads upright from the camera, which looks along +z.
void BuildWallLook(MapKit& kit, heft::Transform& root, int level, float rotY);

// An obstacle's look under `root`, filling w x h x d (standing on y = 0, centred on x and z),
// in the theme's materials (a hedge in a park, palms on a beach...). `variant` (the obstacle's
// index) picks among a look's colours and shapes, the same every time.
void BuildObstacleLook(MapKit& kit, heft::Transform& root, const MapObstacle& obstacle, MapTheme theme,
                       int variant);

} // namespace PieceModels
