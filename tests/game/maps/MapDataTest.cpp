// Reading one map file: a small valid map loads every field, and each rule is caught in a copy
// of it broken in one place, with one line naming the file, the entry and the rule.

#include "game/maps/MapData.h"

#include "tests/support/SourcePath.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The valid map is shared: some tests load it as it stands, and the rule cases break copies of it,
// so an edit to map.json can change the expected lines and numbers below.
fs::path Fixture() {
    return heft::test::SourcePath("tests/game/maps/fixtures/map.json");
}

// The file is parsed anew on each call, so a caller may alter the result without touching another
// case. If it cannot be opened, json::parse throws on the empty input and the test fails there.
json ReadFixture() {
    std::ifstream in(Fixture());
    return json::parse(in);
}

// Floats are compared exactly, so the loader must give the float nearest to the decimal in the
// file, such as 2.6f for 2.6.
TEST(MapDataTest, AValidMapLoadsEveryField) {
    std::string error;
    const std::optional<MapData> map = MapData::Load(Fixture().string(), error);
    // ASSERT rather than EXPECT, because the lines below dereference the optional and that is
    // undefined when it is empty.
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->file, "map.json") << "a path is named by its file name";
    EXPECT_EQ(map->name, "Fixture dock");
    EXPECT_EQ(map->width, 20.0f);
    EXPECT_EQ(map->depth, 30.0f);
    EXPECT_EQ(map->theme, MapTheme::Dock);
    EXPECT_EQ(map->spawnX, 0.0f);
    EXPECT_EQ(map->spawnZ, -12.0f);

    // The sizes are asserted before any indexing, so a short list ends the test instead of reading
    // past its end.
    ASSERT_EQ(map->weights.size(), 5u);
    const MapWeight& plain = map->weights[0];
    EXPECT_EQ(plain.kind, 0);
    EXPECT_EQ(plain.x, 1.0f);
    EXPECT_EQ(plain.z, -8.5f);
    EXPECT_EQ(plain.y, 0.0f);
    EXPECT_FALSE(plain.bonus);
    EXPECT_FALSE(plain.falls);
    EXPECT_TRUE(map->weights[1].bonus);
    EXPECT_EQ(map->weights[2].y, 1.5f);
    EXPECT_TRUE(map->weights[3].falls);
    EXPECT_EQ(map->weights[3].y, 7.0f);

    ASSERT_EQ(map->walls.size(), 1u);
    EXPECT_EQ(map->walls[0].level, 2);
    EXPECT_EQ(map->walls[0].rotY, 90.0f);
    ASSERT_EQ(map->obstacles.size(), 1u);
    const MapObstacle& o = map->obstacles[0];
    EXPECT_EQ(o.look, ObstacleLook::Container);
    EXPECT_EQ(o.w, 6.0f);
    EXPECT_EQ(o.h, 2.6f);
    EXPECT_EQ(o.d, 2.4f);
    ASSERT_EQ(map->ledges.size(), 1u);
    EXPECT_EQ(map->ledges[0].h, 1.5f);
    EXPECT_EQ(map->ledges[0].ramp, RampSide::MinusZ);
}

// The written map has only a floor, theme, spawn and one weight. At 8 by 8 metres the floor is the
// smallest the range rule allows.
TEST(MapDataTest, OptionalPartsTakeTheirDefaults) {
    heft::test::TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it. A named stream would have to be closed first.
    std::ofstream(dir.File("bare.json")) << R"({"floor": {"width": 8, "depth": 8}, "theme": "city",
        "spawn": {"x": 0, "z": 0}, "weights": [{"kind": 3, "x": 1, "z": 1}]})";
    std::string error;
    const std::optional<MapData> map = MapData::Load(dir.str(), "bare.json", error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->name, "");
    EXPECT_TRUE(map->walls.empty());
    EXPECT_TRUE(map->obstacles.empty());
    EXPECT_TRUE(map->ledges.empty());
}

// One change to the fixture and what Load must answer. Null in value means removal, so a row
// cannot test a literal null in the file.
struct BrokenCase {
    const char* pointer; // JSON pointer into the fixture
    // A braced list of name and value pairs builds a JSON object, which lets a row replace a whole
    // entry such as a weight.
    json value;          // the new value; null removes the entry
    const char* line;    // the expected error line, or its start; null: the change is valid
};

// Each case changes one place only, so the error can be put down to that change. Rows with a null
// line hold the limits from the other side: a depth of 200 loads while 200.5 is refused.
TEST(MapDataTest, EachRuleIsReportedAsOneLineNamingFileEntryAndRule) {
    // Several rows depend on other pieces of the fixture. A falling weight over ledges[0], whose
    // top is at 1.5, is refused from height 1 but accepted from 7. The width 1e300 does not fit a
    // float and must still give the ordinary range message. Moving or resizing a fixture piece
    // means checking these rows again.
    const BrokenCase cases[] = {
        {"/weight", json::array(), "content error: map.json: weight: is not a known part of a map"},
        {"/floor", nullptr, "content error: map.json: floor: is missing"},
        {"/floor/width", 0, "content error: map.json: floor.width: must be from 8 to 200 metres"},
        {"/floor/width", 7.9, "content error: map.json: floor.width: must be from 8 to 200 metres"},
        {"/floor/depth", 200.5, "content error: map.json: floor.depth: must be from 8 to 200 metres"},
        {"/floor/depth", 200, nullptr},
        {"/floor/depth", "30", "content error: map.json: floor.depth: must be a number"},
        {"/floor/width", 1e300, "content error: map.json: floor.width: must be from 8 to 200 metres"},
        {"/theme", "moon",
         "content error: map.json: theme: \"moon\" is not one of park, beach, yard, dock, city"},
        {"/theme", nullptr, "content error: map.json: theme: is missing"},
        {"/spawn/z", nullptr, "content error: map.json: spawn.z: is missing"},
        {"/spawn/x", 10.5,
         "content error: map.json: spawn: is outside the floor (x in [-10, 10], z in [-15, 15])"},
        {"/spawn", {{"x", -5}, {"z", 7}}, "content error: map.json: spawn: is inside obstacles[0]"},
        {"/spawn", {{"x", 6}, {"z", 5}}, "content error: map.json: spawn: is on ledges[0]"},
        {"/weights", nullptr, "content error: map.json: weights: is missing"},
        {"/weights", json::array(), "content error: map.json: weights: needs at least one weight"},
        {"/weights/0/kind", -1, "content error: map.json: weights[0].kind: must not be negative"},
        {"/weights/0/kind", 1.5, "content error: map.json: weights[0].kind: must be a whole number"},
        {"/weights/1/bonsu", true, "content error: map.json: weights[1].bonsu: is not a known field"},
        {"/weights/0/y", -0.5, "content error: map.json: weights[0].y: must be from 0 to 50 metres"},
        {"/weights/3/y", 50, nullptr},
        {"/weights/3/y", 50.5, "content error: map.json: weights[3].y: must be from 0 to 50 metres"},
        {"/weights/0/z", -15.2, "content error: map.json: weights[0]: is outside the floor"},
        {"/weights/1/x", -5, "content error: map.json: weights[1]: is inside obstacles[0]"},
        // The wall is turned to run along z (3.38 long, 1.01 thick), so weights[4] beside it is free.
        {"/weights/4",
         {{"kind", 0}, {"x", 0.3}, {"z", 7.5}},
         "content error: map.json: weights[4]: is inside walls[0]"},
        {"/weights/2/y", 1.0,
         "content error: map.json: weights[2].y: must be 1.5 to rest on top of ledges[0]"},
        {"/weights/0/y", 2.0, "content error: map.json: weights[0].y: floats at 2 with no ledge under it"},
        {"/weights/3/z", 8, "content error: map.json: weights[3]: lands inside obstacles[0]"},
        {"/weights/3",
         {{"kind", 1}, {"x", 6}, {"z", 4}, {"y", 1.0}, {"falls", true}},
         "content error: map.json: weights[3].y: a falling weight must start above where it lands (1 is not "
         "above 1.5)"},
        {"/weights/3", {{"kind", 1}, {"x", 6}, {"z", 4}, {"y", 7}, {"falls", true}}, nullptr},
        {"/walls", json::object(), "content error: map.json: walls: must be a list"},
        {"/walls/0/level", -1, "content error: map.json: walls[0].level: must be from 0 to 15"},
        {"/walls/0/level", 16, "content error: map.json: walls[0].level: must be from 0 to 15"},
        {"/walls/0/rotY", -270, nullptr},
        {"/walls/0/rotY", 360.5, "content error: map.json: walls[0].rotY: must be from -360 to 360 degrees"},
        {"/walls/0/level", 9, "content error: map.json: walls[0]: reaches outside the floor"},
        {"/obstacles/0/look", "car",
         "content error: map.json: obstacles[0].look: \"car\" is not one of crate, pillar, fence, rock, "
         "tree, "
         "bench, container"},
        {"/obstacles/0/h", 0,
         "content error: map.json: obstacles[0].h: must be greater than 0 and at most 50 metres"},
        {"/obstacles/0/h", 50, nullptr},
        {"/obstacles/0/h", 51,
         "content error: map.json: obstacles[0].h: must be greater than 0 and at most 50 metres"},
        {"/obstacles/0/w", 201,
         "content error: map.json: obstacles[0].w: must be greater than 0 and at most 200 metres"},
        {"/obstacles/0/rotY", 361,
         "content error: map.json: obstacles[0].rotY: must be from -360 to 360 degrees"},
        // Turned by 90 degrees the container fits; unturned it sticks out on the left.
        {"/obstacles/0",
         {{"look", "container"}, {"x", -8}, {"z", 8}, {"w", 6}, {"h", 2.6}, {"d", 2.4}},
         "content error: map.json: obstacles[0]: reaches outside the floor"},
        {"/ledges/0/ramp", "up",
         "content error: map.json: ledges[0].ramp: \"up\" is not one of +x, -x, +z, -z"},
        {"/ledges/0/ramp", "+x", "content error: map.json: ledges[0].ramp: reaches outside the floor"},
        {"/ledges/0/d", -4,
         "content error: map.json: ledges[0].d: must be greater than 0 and at most 200 metres"},
        {"/ledges/0/h", 10.5,
         "content error: map.json: ledges[0].h: must be greater than 0 and at most 10 metres"},
    };
    for (const BrokenCase& c : cases) {
        json doc = ReadFixture();
        // The pointer is split below into its parent and last part; for "/floor" the parent is the
        // document itself.
        const json::json_pointer at(c.pointer);
        // Erasing by name works on objects only, and the rows with null all name object fields. A
        // row that removed a list element, such as "/weights/0", would make the library throw.
        // Assignment, in contrast, also creates a field that is not there, which is how "/weight"
        // and "/weights/1/bonsu" get in.
        if (c.value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = c.value;
        // A fresh directory for each case keeps one case's file from being read by the next.
        heft::test::TempDir dir;
        // As above, the temporary stream closes the file before Load reads it.
        std::ofstream(dir.File("map.json")) << doc.dump(2);
        std::string error;
        const std::optional<MapData> map = MapData::Load(dir.File("map.json"), error);
        // A valid change has no line to compare, so the case ends here; passing the null pointer
        // on to rfind would be undefined.
        if (!c.line) {
            EXPECT_TRUE(map) << c.pointer << " is a valid change: " << error;
            continue;
        }
        EXPECT_FALSE(map) << c.pointer;
        // With start position 0, rfind can match only at the very beginning, so this is a "starts
        // with" test. Text after the expected part is allowed, which lets a row give just the
        // start of a line.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.pointer << "\n  got: " << error;
        // A change that set off a second report on its own line would pass the prefix test but
        // fail here.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.pointer;
    }
}

// Given a directory and a relative name, the error keeps "maps/level99.json" whole, whereas the
// form that takes one path names the map by its file name alone.
TEST(MapDataTest, AMissingFileIsNamedAsGiven) {
    heft::test::TempDir dir;
    std::string error;
    EXPECT_FALSE(MapData::Load(dir.str(), "maps/level99.json", error));
    // Only the text up to "at " is compared, since the rest is left open.
    EXPECT_EQ(error.rfind("content error: maps/level99.json: file: cannot be read at ", 0), 0u) << error;
}

TEST(MapDataTest, KindsAreCheckedAgainstTheWeightTableAndAddUpToTheExperience) {
    std::string error;
    const std::optional<MapData> map = MapData::Load(Fixture().string(), error);
    ASSERT_TRUE(map) << error;
    // The three values differ so that a weight counted under the wrong kind shifts the sum.
    std::vector<DataItemWeight> kinds(3);
    kinds[0].exp = 1;
    kinds[1].exp = 3;
    kinds[2].exp = 8;
    // The argument is a row count, so valid kinds run from 0 to one less. Kind 2 passes with three
    // rows and is refused with two.
    EXPECT_EQ(map->CheckKinds(3), "");
    EXPECT_EQ(map->CheckKinds(2),
              "content error: map.json: weights[1].kind: 2 is not a row of DataWeight (2 rows)");
    // The terms add up to 16, with one weight of kind 2 and two each of kinds 0 and 1. The bonus
    // weight, weights[1], counts its plain 8.
    EXPECT_DOUBLE_EQ(map->TotalExperience(kinds), 1 + 8 + 3 + 3 + 1);
}

TEST(MapDataTest, WallsGrowThirtyPercentAStepRoundedToHundredths) {
    const struct {
        int level;
        float scale;
    } steps[] = {{0, 1.0f},  {1, 1.3f},  {2, 1.69f},  {3, 2.2f},   {4, 2.86f},
                 {5, 3.72f}, {8, 8.18f}, {9, 10.63f}, {15, 51.32f}};
    // The tolerance is far below a hundredth, so a result rounded in the other way fails.
    for (const auto& s : steps)
        EXPECT_NEAR(MapData::WallScale(s.level), s.scale, 1e-5f) << "level " << s.level;
}

} // namespace
