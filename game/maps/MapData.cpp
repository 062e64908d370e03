/*
 * Reads a map file into a MapData and refuses it unless its pieces fit together. MapData::Load
 * opens a ContentFile and runs a MapReader, which copies the entries part by part and then checks
 * where they stand; errors gather in the ContentFile, whose ok() is asked before going on. The
 * footprints defined below serve these checks, and MapBuilder places its ramps by them. The number
 * of weight kinds is not known while loading, so CheckKinds tests it as a separate step once the
 * table is at hand. WallScale gives walls their size by level.
 */
#include "game/maps/MapData.h"

#include "engine/core/Math.h"
#include "engine/core/TextExcerpt.h"
#include "game/core/ContentFile.h"
#include "game/core/ContentRanges.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <utility>

namespace {

using F = ContentFile;
namespace R = ContentRanges;

// Tolerance of the placement checks, metres: a piece may touch the fence or a ledge's edge.
constexpr float kEpsilon = 1e-3f;

// These tables serve both ways, for reading a name and for giving it back, so a new enum value
// needs its row here: without one no file can ask for it and NameOf answers "?".
constexpr std::pair<const char*, ObstacleLook> kLooks[] = {
    {"crate", ObstacleLook::Crate},        {"pillar", ObstacleLook::Pillar}, {"fence", ObstacleLook::Fence},
    {"rock", ObstacleLook::Rock},          {"tree", ObstacleLook::Tree},     {"bench", ObstacleLook::Bench},
    {"container", ObstacleLook::Container}};
constexpr std::pair<const char*, MapTheme> kThemes[] = {{"park", MapTheme::Park},
                                                        {"beach", MapTheme::Beach},
                                                        {"yard", MapTheme::Yard},
                                                        {"dock", MapTheme::Dock},
                                                        {"city", MapTheme::City}};
constexpr std::pair<const char*, RampSide> kRamps[] = {
    {"+x", RampSide::PlusX}, {"-x", RampSide::MinusX}, {"+z", RampSide::PlusZ}, {"-z", RampSide::MinusZ}};

template <typename E, std::size_t N>
const char* NameOf(const std::pair<const char*, E> (&choices)[N], E value) {
    for (const auto& [name, v] : choices)
        if (v == value) return name;
    return "?";
}

// Sets `out` to the choice named `text`; otherwise fails with the list of names.
template <typename E, std::size_t N>
bool ReadChoice(ContentFile& file, const std::string& text, const std::string& entry,
                const std::pair<const char*, E> (&choices)[N], E& out) {
    // Gathered while searching, so that a failed search already has the full list for the message.
    // `out` is left alone in that case.
    std::string names;
    for (const auto& [name, value] : choices) {
        if (text == name) {
            out = value;
            return true;
        }
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return file.Fail(entry, fmt::format("\"{}\" is not one of {}", heft::Excerpt(text, 40), names));
}

std::string At(const char* list, std::size_t index) {
    return fmt::format("{}[{}]", list, index);
}

// Reads one file into a MapData: first every entry as written, then where the pieces stand.
class MapReader {
public:
    MapReader(ContentFile& file, MapData& map) : file_(file), map_(map) {}

    // The order matters at the end: CheckPlacement needs the floor's size and all pieces. The
    // steps before it mostly return at once after a failure, so they can be called in a row
    // without a test between them.
    void Read() {
        CheckRootKeys();
        ReadFloorAndTheme();
        ReadSpawn();
        ReadWeights();
        ReadWalls();
        ReadObstacles();
        ReadLedges();
        CheckPlacement();
    }

private:
    void CheckRootKeys() {
        file_.OnlyKeys(file_.root(), "",
                       {"name", "floor", "theme", "spawn", "weights", "walls", "obstacles", "ledges"},
                       "is not a known part of a map");
        ReadText("name", map_.name, false);
    }

    // A text at the top of the file.
    bool ReadText(const char* key, std::string& out, bool required) {
        if (!file_.ok()) return false;
        const auto it = file_.root().find(key);
        // A missing optional text is a success and leaves `out` as it was.
        if (it == file_.root().end()) return !required || file_.Fail(key, "is missing");
        if (!it->is_string()) return file_.Fail(key, "must be text");
        out = it->get<std::string>();
        return true;
    }

    void ReadFloorAndTheme() {
        const nlohmann::json* floor = RequiredObject("floor");
        if (!floor) return;
        file_.Read(*floor, "floor",
                   {F::Float("width", map_.width).In(R::kFloorSide),
                    F::Float("depth", map_.depth).In(R::kFloorSide)});
        std::string theme;
        if (ReadText("theme", theme, true)) ReadChoice(file_, theme, "theme", kThemes, map_.theme);
    }

    void ReadSpawn() {
        if (const nlohmann::json* spawn = RequiredObject("spawn"))
            file_.Read(*spawn, "spawn", {F::Float("x", map_.spawnX), F::Float("z", map_.spawnZ)});
    }

    void ReadWeights() {
        const nlohmann::json* list = file_.Array(file_.root(), "weights", "weights");
        if (!list) return;
        // An empty list gets its own message before the general limits on the count are applied.
        file_.Check(!list->empty(), "weights", "needs at least one weight");
        file_.CheckCount(list->size(), R::kMapWeights, "weights");
        // Stops after the first bad entry. That entry is still appended, which does no harm
        // because Load hands out no map once the file has failed.
        for (std::size_t i = 0; i < list->size() && file_.ok(); ++i) {
            MapWeight w;
            const std::string e = At("weights", i);
            file_.Read((*list)[i], e,
                       {F::Int("kind", w.kind), F::Float("x", w.x), F::Float("z", w.z),
                        F::Float("y", w.y, false).In(R::kWeightHeight), F::Bool("bonus", w.bonus, false),
                        F::Bool("falls", w.falls, false)});
            // Only the lower bound can be tested here; the upper one depends on the weight table
            // and is left to CheckKinds.
            file_.Check(w.kind >= 0, e + ".kind", "must not be negative");
            map_.weights.push_back(w);
        }
    }

    void ReadWalls() {
        const nlohmann::json* list = OptionalArray("walls", R::kMapWalls);
        // A null list means the part is absent or was refused; either way there is nothing to
        // read.
        for (std::size_t i = 0; list && i < list->size() && file_.ok(); ++i) {
            MapWall w;
            const std::string e = At("walls", i);
            file_.Read((*list)[i], e,
                       {F::Int("level", w.level).In(R::kWallLevel), F::Float("x", w.x), F::Float("z", w.z),
                        F::Float("rotY", w.rotY, false).In(R::kTurn)});
            map_.walls.push_back(w);
        }
    }

    void ReadObstacles() {
        const nlohmann::json* list = OptionalArray("obstacles", R::kMapObstacles);
        for (std::size_t i = 0; list && i < list->size() && file_.ok(); ++i) {
            MapObstacle o;
            std::string look;
            const std::string e = At("obstacles", i);
            file_.Read((*list)[i], e,
                       {F::Text("look", look), F::Float("x", o.x), F::Float("z", o.z),
                        F::Float("w", o.w).In(R::kPieceSide), F::Float("h", o.h).In(R::kPieceHeight),
                        F::Float("d", o.d).In(R::kPieceSide), F::Float("rotY", o.rotY, false).In(R::kTurn)});
            // The look is matched only after a good read, so that an entry that has already failed
            // is not also reported for an empty name.
            if (file_.ok()) ReadChoice(file_, look, e + ".look", kLooks, o.look);
            map_.obstacles.push_back(o);
        }
    }

    void ReadLedges() {
        const nlohmann::json* list = OptionalArray("ledges", R::kMapLedges);
        for (std::size_t i = 0; list && i < list->size() && file_.ok(); ++i) {
            MapLedge l;
            std::string ramp;
            const std::string e = At("ledges", i);
            file_.Read((*list)[i], e,
                       {F::Float("x", l.x), F::Float("z", l.z), F::Float("w", l.w).In(R::kPieceSide),
                        F::Float("d", l.d).In(R::kPieceSide), F::Float("h", l.h).In(R::kLedgeHeight),
                        F::Text("ramp", ramp, false)});
            // The ramp is optional: an empty text leaves l.ramp at its default.
            if (file_.ok() && !ramp.empty()) ReadChoice(file_, ramp, e + ".ramp", kRamps, l.ramp);
            map_.ledges.push_back(l);
        }
    }

    const nlohmann::json* RequiredObject(const char* key) {
        if (!file_.ok()) return nullptr;
        const nlohmann::json* object = file_.OptionalObject(file_.root(), key, key);
        // Null from OptionalObject can mean absent or of the wrong type. The second has already
        // failed the file, so "is missing" is reported only while the file is still ok.
        if (!object && file_.ok()) file_.Fail(key, "is missing");
        return object;
    }

    const nlohmann::json* OptionalArray(const char* key, const ContentRange& count) {
        if (!file_.ok() || !file_.root().contains(key)) return nullptr;
        const nlohmann::json* list = file_.Array(file_.root(), key, key);
        // A list with a count out of range is treated like no list, so its entries are never read.
        return list && file_.CheckCount(list->size(), count, key) ? list : nullptr;
    }

    // Placement: everything on the floor, nothing inside something solid, weights resting on
    // the floor or on a ledge's top, the spawn point free.
    void CheckPlacement() {
        // After a failed read some sizes and positions may still be defaults, and checking those
        // would report faults that are not in the file.
        if (!file_.ok()) return;
        for (std::size_t i = 0; i < map_.walls.size(); ++i)
            CheckOnFloor(map_.walls[i].Footprint(), At("walls", i));
        for (std::size_t i = 0; i < map_.obstacles.size(); ++i)
            CheckOnFloor(map_.obstacles[i].Footprint(), At("obstacles", i));
        for (std::size_t i = 0; i < map_.ledges.size(); ++i) {
            CheckOnFloor(map_.ledges[i].Footprint(), At("ledges", i));
            // The ramp reaches beyond the ledge's own footprint, so a ledge that fits can still
            // have a ramp that does not.
            if (map_.ledges[i].ramp != RampSide::None)
                CheckOnFloor(map_.ledges[i].RampFootprint(), At("ledges", i) + ".ramp");
        }
        CheckSpawn();
        for (std::size_t i = 0; i < map_.weights.size() && file_.ok(); ++i)
            CheckWeight(map_.weights[i], At("weights", i));
    }

    // Testing the four corners is enough: the floor is a rectangle, so a footprint with all its
    // corners on it lies on it entirely.
    void CheckOnFloor(const MapFootprint& f, const std::string& entry) {
        const std::array<float, 8> c = f.Corners();
        bool inside = true;
        for (std::size_t k = 0; k < c.size(); k += 2)
            inside = inside && OnFloor(c[k], c[k + 1]);
        file_.Check(inside, entry, "reaches outside the floor");
    }

    bool OnFloor(float x, float z) const {
        // The floor is centred on the origin: a width of 20 allows x from -10 to 10, plus the
        // tolerance.
        return std::fabs(x) <= map_.width / 2 + kEpsilon && std::fabs(z) <= map_.depth / 2 + kEpsilon;
    }

    std::string FloorRange() const {
        return fmt::format("x in [{}, {}], z in [{}, {}]", -map_.width / 2, map_.width / 2, -map_.depth / 2,
                           map_.depth / 2);
    }

    // The first solid piece (obstacle or wall) whose footprint holds the point, or "".
    std::string SolidAt(float x, float z) const {
        // The negative margin shrinks the footprint by a millimetre, so a point exactly on a
        // piece's edge counts as touching it and not as inside.
        for (std::size_t i = 0; i < map_.obstacles.size(); ++i)
            if (map_.obstacles[i].Footprint().Contains(x, z, -kEpsilon)) return At("obstacles", i);
        for (std::size_t i = 0; i < map_.walls.size(); ++i)
            if (map_.walls[i].Footprint().Contains(x, z, -kEpsilon)) return At("walls", i);
        return "";
    }

    // The index of the highest ledge whose top holds the point, or -1.
    int LedgeAt(float x, float z) const {
        // Here the margin widens the footprint, so a point on a ledge's very edge counts as on it.
        // Where ledges overlap the highest wins, as that is the top a weight would rest on; of
        // equal heights the first is kept.
        int best = -1;
        for (std::size_t i = 0; i < map_.ledges.size(); ++i)
            if (map_.ledges[i].Footprint().Contains(x, z, kEpsilon) &&
                (best < 0 || map_.ledges[i].h > map_.ledges[best].h))
                best = static_cast<int>(i);
        return best;
    }

    // Tests the spawn as a point, without the character's width.
    void CheckSpawn() {
        file_.Check(OnFloor(map_.spawnX, map_.spawnZ), "spawn",
                    "is outside the floor (" + FloorRange() + ")");
        const std::string solid = SolidAt(map_.spawnX, map_.spawnZ);
        file_.Check(solid.empty(), "spawn", "is inside " + solid);
        const int ledge = LedgeAt(map_.spawnX, map_.spawnZ);
        file_.Check(ledge < 0, "spawn",
                    "is on " + At("ledges", ledge) + "; the character starts on the floor");
    }

    void CheckWeight(const MapWeight& w, const std::string& entry) {
        // Each test returns on failure, so a weight is reported for the first thing wrong with it.
        // Like the spawn, it is tested as a point at its centre.
        if (!file_.Check(OnFloor(w.x, w.z), entry, "is outside the floor (" + FloorRange() + ")")) return;
        const std::string solid = SolidAt(w.x, w.z);
        if (!file_.Check(solid.empty(), entry, (w.falls ? "lands inside " : "is inside ") + solid)) return;
        const int ledge = LedgeAt(w.x, w.z);
        // The height the weight rests on or falls to: the ledge's top, or 0 for the floor.
        const float surface = ledge < 0 ? 0.0f : map_.ledges[ledge].h;
        if (w.falls) {
            // Strictly above: over a ledge 1.5 high a falling weight needs y greater than 1.5, and
            // over the bare floor greater than 0.
            file_.Check(w.y > surface, entry + ".y",
                        fmt::format("a falling weight must start above where it lands ({} is not above {})",
                                    w.y, surface));
        } else if (ledge >= 0) {
            // Compared with a tolerance, as the file's y and the ledge's h are written separately
            // and must agree only to a millimetre.
            file_.Check(std::fabs(w.y - surface) <= kEpsilon, entry + ".y",
                        fmt::format("must be {} to rest on top of {}", surface, At("ledges", ledge)));
        } else {
            // On the bare floor y must be exactly 0.
            file_.Check(
                w.y == 0, entry + ".y",
                fmt::format("floats at {} with no ledge under it (rest it on the floor, or let it fall)",
                            w.y));
        }
    }

    ContentFile& file_;
    MapData& map_;
};

} // namespace

// Turns the point into the footprint's own axes, where the test is a plain comparison with the
// half sizes. A positive margin widens the footprint on all sides, a negative one shrinks it.
bool MapFootprint::Contains(float px, float pz, float margin) const {
    const float a = rotY * heft::Math::kDeg2Rad;
    const float dx = px - x, dz = pz - z;
    // Into the footprint's own axes: the inverse of turning +z towards +x by rotY.
    const float lx = dx * std::cos(a) - dz * std::sin(a);
    const float lz = dx * std::sin(a) + dz * std::cos(a);
    return std::fabs(lx) <= halfW + margin && std::fabs(lz) <= halfD + margin;
}

// Returns x and z in turn for the four corners, going round the edge. The turn is the opposite of
// the one in Contains, so the signs of the sine terms differ. With half sizes 1 and 2 and rotY =
// 90, the first corner (1, 2) lands at x + 2, z - 1.
std::array<float, 8> MapFootprint::Corners() const {
    const float a = rotY * heft::Math::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    constexpr float kSigns[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    std::array<float, 8> out{};
    for (int k = 0; k < 4; ++k) {
        const float lx = kSigns[k][0] * halfW, lz = kSigns[k][1] * halfD;
        out[2 * k] = x + lx * c + lz * s;
        out[2 * k + 1] = z - lx * s + lz * c;
    }
    return out;
}

MapFootprint MapWall::Footprint() const {
    // Width and depth grow with the wall's level, so a stronger wall needs more room on the floor.
    const float s = MapData::WallScale(level);
    return {x, z, kWidth * s / 2, kDepth * s / 2, rotY};
}

MapFootprint MapObstacle::Footprint() const {
    return {x, z, w / 2, d / 2, rotY};
}

MapFootprint MapLedge::Footprint() const {
    return {x, z, w / 2, d / 2, 0};
}

// The ramp starts at the ledge's side and runs outwards, so its centre is half the ledge plus half
// the run away. With w = 4, a run of 2 and PlusX, it is at x + 3 and covers x + 2 to x + 4. It is
// as wide as the side it leans on.
MapFootprint MapLedge::RampFootprint() const {
    const float run = kRampRunPerHeight * h;
    switch (ramp) {
    case RampSide::PlusX:
        return {x + w / 2 + run / 2, z, run / 2, d / 2, 0};
    case RampSide::MinusX:
        return {x - w / 2 - run / 2, z, run / 2, d / 2, 0};
    case RampSide::PlusZ:
        return {x, z + d / 2 + run / 2, w / 2, run / 2, 0};
    case RampSide::MinusZ:
        return {x, z - d / 2 - run / 2, w / 2, run / 2, 0};
    case RampSide::None:
        break;
    }
    // Without a ramp the footprint is a point at the ledge's centre.
    return {x, z, 0, 0, 0};
}

std::optional<MapData> MapData::Load(const std::string& dir, const std::string& name, std::string& error) {
    ContentFile file(dir, name);
    MapData map;
    map.file = name;
    MapReader(file, map).Read();
    // The digest and the error are taken before the result is decided, so `error` is overwritten
    // on success as well as on failure.
    map.digest = file.digest();
    error = file.error();
    if (!file.ok()) return std::nullopt;
    return map;
}

std::optional<MapData> MapData::Load(const std::string& path, std::string& error) {
    const std::filesystem::path p(path);
    // A bare file name has no parent path, so it is looked for in the current directory.
    const std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
    return Load(dir, p.filename().string(), error);
}

std::string MapData::CheckKinds(std::size_t kinds) const {
    // Reports the first bad weight only. The cast turns a negative kind into a huge number, so one
    // comparison catches both ends: with 24 rows, kinds 0 to 23 pass.
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (static_cast<std::size_t>(weights[i].kind) >= kinds)
            return ContentFile::ErrorLine(
                file, At("weights", i) + ".kind",
                fmt::format("{} is not a row of DataWeight ({} rows)", weights[i].kind, kinds));
    return "";
}

double MapData::TotalExperience(const std::vector<DataItemWeight>& kinds) const {
    double total = 0;
    // Weights without a row add nothing, matching BuildMapTemplate, which leaves them out of the
    // map.
    for (const MapWeight& w : weights)
        if (static_cast<std::size_t>(w.kind) < kinds.size()) total += kinds[w.kind].exp;
    return total;
}

// Each level adds 30 percent of the size before it, rounded to hundredths: 1, 1.3, 1.69, then
// 0.507 rounds to 0.51 and gives 2.2. The rounding is done at every step, so a closed formula such
// as a power of 1.3 would drift away from these values.
float MapData::WallScale(int level) {
    // Every level the loader accepts, worked out once: a lookup, whatever the level.
    static const auto scales = [] {
        // One entry more than the highest level, because level 0 has its own entry with scale 1.
        std::array<float, static_cast<std::size_t>(R::kWallLevel.max) + 1> table{};
        float x = 1;
        for (float& scale : table) {
            scale = x;
            const float step = x * 0.3f; // single precision, as the wall computes it
            x += static_cast<float>(std::nearbyint(static_cast<double>(step) * 100.0) / 100.0);
        }
        return table;
    }();
    // Levels outside the table take the nearest end: a negative one gets 1, one too high gets the
    // scale of the highest level.
    return scales[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(scales.size()) - 1))];
}

const char* MapData::LookName(ObstacleLook look) {
    return NameOf(kLooks, look);
}

const char* MapData::ThemeName(MapTheme theme) {
    return NameOf(kThemes, theme);
}
