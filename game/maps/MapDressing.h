#pragma once
// How a map is dressed for its theme (park, beach, yard, dock, city): the floor's pattern, the
// ground beyond the fence, the fence, the raised ledges and their ramps, and the flat touches
// that block nothing (flower patches, towels, oil stains, painted lines, manholes). Looks only,
// built from the scene's MapKit: the map builder adds the colliders and layers. Everything is
// placed the same way every time a map is built.

#include "engine/core/Math.h"
#include "game/maps/MapData.h"

#include <cstdint>

namespace heft {
class Transform;
}

class MapKit;

// A theme's colours and floor pattern.
struct ThemePalette {
    std::uint32_t floorA, floorB; // the floor's alternating tones
    float floorTile;              // metres; bands along z when `floorBands`, else square tiles
    bool floorBands;
    std::uint32_t surround; // the ground (or water) beyond the fence
    std::uint32_t rim;      // the strip just outside the fence: kerb, quay edge, wet sand
    std::uint32_t ledgeSide, ledgeTop;
    std::uint32_t rampStripe;
    std::uint32_t sky; // the camera's clear colour that goes with the theme
};

namespace MapDressing {

inline constexpr float kFenceHeight = 1.0f; // what shows of the fence, metres

const ThemePalette& PaletteFor(MapTheme theme);

// The floor's visible tiles or bands (tops at y = 0) and, below them, the wide ground beyond.
void BuildFloorLook(MapKit& kit, heft::Transform& floor, const MapData& map);
// Posts and rails (or a low barrier) just outside the floor's edge, all round.
void BuildFenceLook(MapKit& kit, heft::Transform& fence, const MapData& map);
// A ledge's body and its lighter top, filling w x h x d from y = 0 under `root`.
void BuildLedgeLook(MapKit& kit, heft::Transform& root, const MapLedge& ledge, MapTheme theme);
// A ramp's slab of `size` (centred, in the ramp's own frame) with grip stripes across its top;
// `runAlongX` when it climbs along its own x rather than z.
void BuildRampLook(MapKit& kit, heft::Transform& root, const heft::Vec3& size, bool runAlongX,
                   MapTheme theme);
// The flat touches, on free floor only (not under pieces, ledges, ramps or the spawn point).
void BuildDecor(MapKit& kit, heft::Transform& decor, const MapData& map);
// Props beyond the fence along the back and the sides, never in front where they would stand
// between the camera and the map: trees round a park, houses round the city, crate stacks
// round a yard, buoys and boats on the water off a beach or a dock; in front, only low
// touches of the theme (flower beds, gravel, manholes, buoys). Under a "Scenery" child.
void BuildScenery(MapKit& kit, heft::Transform& decor, const MapData& map);

} // namespace MapDressing
