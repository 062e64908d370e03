#pragma once
// One level's map as read from content/data/maps/levelNN.json: the floor, the spawn point and
// every piece placed on it, checked by MapData::Load. The hole game's scene builder turns it
// into objects; nothing here changes during play.
//
// Units and axes: metres; the floor is the plane y = 0 centred at the origin, x in
// [-width/2, width/2] (right), z in [-depth/2, depth/2] (forward, away from the camera);
// rotY is degrees about +y, a positive angle turning +z towards +x.

#include "game/core/DataGame.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A rectangle on the floor plane: centre, half extents along its own x and z, turned by rotY.
struct MapFootprint {
    float x = 0, z = 0;
    float halfW = 0, halfD = 0; // metres, along the footprint's own x and z
    float rotY = 0;             // degrees

    // True when (px, pz) lies inside the rectangle grown by `margin` metres on every side.
    bool Contains(float px, float pz, float margin = 0) const;
    // The four corners as x0, z0, x1, z1, ...
    std::array<float, 8> Corners() const;
};

// A weight: the vision cone captures it once the character's size level reaches `kind`.
struct MapWeight {
    int kind = 0;       // row of DataWeight (idWeight)
    float x = 0, z = 0; // where it rests (or, when it falls, where it drops onto)
    float y = 0;        // height above the floor: a ledge's top, or the drop height when it falls
    bool bonus = false; // isBonus: its capture spins the character
    bool falls = false; // a falling piece: a rigid body with extra pull, dropped when the level starts
};

// A breakable wall block: 2.0 wide (x) x 1.6 high x 0.6 deep (z) before the uniform scale
// WallScale(level); the character breaks it by walking into it at size level >= level.
struct MapWall {
    static constexpr float kWidth = 2.0f, kHeight = 1.6f, kDepth = 0.6f; // metres at scale 1

    int level = 0; // LevelNeedDestroy
    float x = 0, z = 0;
    float rotY = 0;

    MapFootprint Footprint() const;
};

// The look of an obstacle; every look blocks movement and the vision cone's view.
enum class ObstacleLook { Crate, Pillar, Fence, Rock, Tree, Bench, Container };

// An unbreakable box the character walks round.
struct MapObstacle {
    ObstacleLook look = ObstacleLook::Crate;
    float x = 0, z = 0;
    float w = 1, h = 1, d = 1; // metres along its own x, y and z
    float rotY = 0;

    MapFootprint Footprint() const;
};

// The side of a ledge that carries a ramp down to the floor.
enum class RampSide { None, PlusX, MinusX, PlusZ, MinusZ };

// A raised platform with a flat top at height h, axis-aligned. A ramp, when present, covers the
// whole length of its side and runs kRampRunPerHeight x h outward, down to the floor.
struct MapLedge {
    static constexpr float kRampRunPerHeight = 2.5f; // a slope of about 22 degrees

    float x = 0, z = 0;
    float w = 1, d = 1, h = 1; // metres along x, z and y
    RampSide ramp = RampSide::None;

    MapFootprint Footprint() const;
    // The ramp's rectangle on the floor plane (empty extents when there is no ramp).
    MapFootprint RampFootprint() const;
};

// The colour set the builder dresses the map with.
enum class MapTheme { Park, Beach, Yard, Dock, City };

struct MapData {
    std::string file;           // the file as named in messages, relative to content/data
    std::uint64_t digest = 0;   // of the file as read (ContentFile::digest)
    std::string name;           // for designers; shown nowhere
    float width = 0, depth = 0; // the floor, metres along x and z; a fence surrounds it
    MapTheme theme = MapTheme::Park;
    float spawnX = 0, spawnZ = 0; // where the character starts, facing +z

    std::vector<MapWeight> weights; // at least one
    std::vector<MapWall> walls;
    std::vector<MapObstacle> obstacles;
    std::vector<MapLedge> ledges;

    // Reads and checks `<dir>/<name>`; messages name the file as `name`. On a problem returns
    // nothing and sets `error` to one line "content error: <file>: <entry>: <rule>".
    static std::optional<MapData> Load(const std::string& dir, const std::string& name, std::string& error);
    // The same for a path; messages name the file by its last path component.
    static std::optional<MapData> Load(const std::string& path, std::string& error);

    // The first weight whose kind is not a row of a table of `kinds` rows, as a content error
    // line; empty when every kind has a row.
    std::string CheckKinds(std::size_t kinds) const;

    // Experience of clearing the map at Power 1: the sum of exp over every weight. Kinds
    // without a row in `kinds` add nothing (the content loader rejects such maps).
    double TotalExperience(const std::vector<DataItemWeight>& kinds) const;

    // Uniform scale of a wall of strength `level`: x := 1, then `level` times
    // x := x + (x * 0.3 rounded to 2 decimals, halves to even), so 1, 1.3, 1.69, 2.2, 2.86, ...
    // A table lookup: levels outside what the loader accepts (0 to 15) take the nearest one's.
    static float WallScale(int level);

    // The names used in map files, for messages and tools.
    static const char* LookName(ObstacleLook look);
    static const char* ThemeName(MapTheme theme);
};
