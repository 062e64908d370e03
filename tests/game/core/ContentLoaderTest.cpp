// Loading the game's tables: a small valid content folder loads completely, and each rule the
// game relies on is caught in a copy of it broken in one place, with one line naming the file,
// the entry and the rule.

#include "game/core/ContentLoader.h"

#include "tests/support/ShippedContent.h"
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

// The folder is read in place by the valid-content test and copied for every broken case, so an
// edit here can shift the expected values, the JSON pointers, the replaced text and even the line
// and column in the bad JSON case.
fs::path FixtureDir() {
    return heft::test::SourcePath("tests/game/core/fixtures/content/data");
}

// A file that cannot be opened yields an empty string, not an error here; in Set that empty text
// then makes json::parse throw.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a Load
// that follows sees the whole text. Existing content is replaced, and a missing parent folder is
// not created.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A copy of the fixture with one change to one file.
class BrokenContent {
public:
    // The member dir_ is constructed before this body runs, so the target path is available. The
    // copy must be recursive because the level maps sit in the maps subfolder.
    BrokenContent() { fs::copy(FixtureDir(), dir_.path(), fs::copy_options::recursive); }
    std::string dir() const { return dir_.str(); }
    // Sets (or, with a null value, removes) the value at a JSON pointer.
    void Set(const std::string& file, const std::string& pointer, const json& value) {
        // Parsing and dumping again means the file must still be valid JSON, and its layout and
        // line numbers may change. Breaks that depend on the exact text go through Replace or
        // Write instead.
        json doc = json::parse(ReadText(dir_.path() / file));
        const json::json_pointer at(pointer);
        // Null is taken as the request to remove, so this method cannot store a JSON null. Removal
        // erases by key name, which works only when the parent is an object; an array element
        // cannot be removed this way.
        if (value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = value;
        WriteText(dir_.path() / file, doc.dump(2));
    }
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadText(dir_.path() / file);
        // Only the first occurrence changes. If the text is absent, find returns npos and replace
        // throws std::out_of_range, so a case whose text no longer matches the fixture fails
        // instead of loading an unbroken copy.
        text.replace(text.find(from), from.size(), to);
        WriteText(dir_.path() / file, text);
    }
    void Write(const std::string& file, const std::string& text) { WriteText(dir_.path() / file, text); }
    void Remove(const std::string& file) { fs::remove(dir_.path() / file); }

private:
    heft::test::TempDir dir_;
};

TEST(ContentLoaderTest, AValidFolderLoadsEveryTableAndTuningValue) {
    std::string error;
    const std::optional<GameContent> c = ContentLoader::Load(FixtureDir().string(), error);
    // This has to be an ASSERT: the lines below dereference the optional, which is empty when
    // loading failed. The size checks further down are ASSERTs too, because indexing follows them.
    ASSERT_TRUE(c) << error;
    ASSERT_EQ(c->DataWeight.size(), 2u);
    EXPECT_EQ(c->DataWeight[1].exp, 5.0f);
    EXPECT_EQ(c->DataWeight[1].objTemplate, "weight_big");
    ASSERT_EQ(c->listLevel.size(), 2u);
    EXPECT_EQ(c->listLevel[1].objLevel, "maps/b.json");
    EXPECT_TRUE(c->listLevel[1].isBonus);
    EXPECT_TRUE(c->isTest);
    EXPECT_EQ(c->idMapTest, 1);
    EXPECT_EQ(c->maxLevelUpgrade, 2);
    EXPECT_EQ(c->hole.viewRadius, 4.0f);
    EXPECT_EQ(c->hole.targetMask, heft::LayerBit(8));
    // A list of layers becomes one mask with the bits of its members joined by OR, here layers 7
    // and 9.
    EXPECT_EQ(c->hole.obtaclesMask, heft::LayerBit(7) | heft::LayerBit(9));
    EXPECT_TRUE(c->hole.fixedJoystick);
    // Colours are written as #RRGGBB, with no place for alpha, so the final 1 is supplied while
    // loading.
    EXPECT_EQ(c->hole.flashColor, heft::Color(1, 0, 0, 1));
    EXPECT_EQ(c->hole.beard, 1);
    ASSERT_EQ(c->skillLevels.size(), 2u);
    EXPECT_EQ(c->skillLevels[0].percent, (std::vector<float>{20, 50, 30}));
    // Three rows is the least the loader accepts here: two weight kinds plus one, and likewise
    // maxLevelUpgrade 2 plus one. The two row-count cases below raise one of those numbers and
    // leave this table alone.
    ASSERT_EQ(c->dataGame.DataUpgrade.size(), 3u);
    const DataUpgrade& u = c->dataGame.DataUpgrade[1];
    EXPECT_EQ(u.Time, 25.0f);
    EXPECT_EQ(u.Size, 1.2f);
    EXPECT_EQ(u.Muscle, 1);
    EXPECT_EQ(u.Price, 20.0f);
    EXPECT_EQ(u.ExpLevel, 10.0f);
    EXPECT_EQ(u.Power, 1.5f);
    EXPECT_EQ(u.Speed, 1.1f);
    ASSERT_EQ(c->dataGame.DataSlap.size(), 1u);
    EXPECT_EQ(c->dataGame.DataSlap[0].EnemyHP, 10.0f);
    EXPECT_EQ(c->dataGame.DataSlap[0].EnemySkill, 1);
    ASSERT_EQ(c->dataGame.DataLevel.size(), 2u);
    const DataLevel& l = c->dataGame.DataLevel[1];
    // Level counts from one while rows count from zero, so row 1 is level 2.
    EXPECT_EQ(l.Level, 2);
    EXPECT_EQ(l.Muscle, 1);
    EXPECT_EQ(l.Face, 1);
    EXPECT_EQ(l.Trouser, 1);
    EXPECT_EQ(l.Beard, 1);
    EXPECT_EQ(l.Reward, 2.0f);
    EXPECT_EQ(l.TotalPower, 40.0f);
    EXPECT_EQ(c->tuning["SomeoneElse"]["anything"], true) << "other sections are kept for their readers";
    ASSERT_EQ(c->maps.size(), 2u) << "one map per level";
    EXPECT_EQ(c->maps[1].file, "maps/b.json");
    EXPECT_EQ(c->maps[1].theme, MapTheme::Beach);
}

// One row of the table below: a label printed when an expectation fails, an edit applied to a new
// copy of the fixture, and the text the error has to begin with.
struct BrokenCase {
    const char* what;
    std::function<void(BrokenContent&)> breakIt;
    const char* line; // expected error line, or its start
};

TEST(ContentLoaderTest, EachRuleIsReportedAsOneLineNamingFileEntryAndRule) {
    using B = BrokenContent;
    // Each edit should break one rule and keep the others intact, since a second fault could be
    // reported in place of the expected one. Limits are probed at their edge: ExpLevel 10 after 10
    // shows that equal values are refused, and index 2 into two rows is the first one out of
    // range. Messages that go on to quote a path stop at "cannot be read at", because the
    // temporary folder's path is not known in advance.
    const BrokenCase cases[] = {
        {"missing file", [](B& b) { b.Remove("levels.json"); },
         "content error: levels.json: file: cannot be read at "},
        {"bad JSON", [](B& b) { b.Replace("weights.json", "\"exp\": 5,", "\"exp\": 5"); },
         "content error: weights.json: line 4, column 20: syntax error"},
        {"not an object", [](B& b) { b.Write("tuning.json", "[1, 2]"); },
         "content error: tuning.json: file: must hold a JSON object"},
        {"no weights", [](B& b) { b.Set("weights.json", "/DataWeight", json::array()); },
         "content error: weights.json: DataWeight: needs at least one weight kind"},
        {"weight exp", [](B& b) { b.Set("weights.json", "/DataWeight/1/exp", 0); },
         "content error: weights.json: DataWeight[1].exp: must be greater than 0"},
        {"no levels", [](B& b) { b.Set("levels.json", "/listLevel", json::array()); },
         "content error: levels.json: listLevel: needs at least one level"},
        {"level 0 bonus", [](B& b) { b.Set("levels.json", "/listLevel/0/isBonus", true); },
         "content error: levels.json: listLevel[0].isBonus: the first level must not be a bonus level"},
        {"map missing", [](B& b) { b.Set("levels.json", "/listLevel/1/objLevel", nullptr); },
         "content error: levels.json: listLevel[1].objLevel: is missing"},
        {"wrong type", [](B& b) { b.Set("levels.json", "/listLevel/1/isBonus", 1); },
         "content error: levels.json: listLevel[1].isBonus: must be true or false"},
        {"skills sum", [](B& b) { b.Set("tuning.json", "/SlapController/skillLevels/1/percent/2", 90); },
         "content error: tuning.json: SlapController.skillLevels[1].percent: must sum to 100 (sums to 90)"},
        {"skill negative",
         [](B& b) {
             // The values still sum to 100 (-10 + 80 + 30), so only the sign rule is broken and
             // not the sum rule.
             b.Set("tuning.json", "/SlapController/skillLevels/0/percent", json{-10, 80, 30});
         },
         "content error: tuning.json: SlapController.skillLevels[0].percent[0]: must not be negative"},
        {"idMapTest", [](B& b) { b.Set("tuning.json", "/DataManager/idMapTest", -1); },
         "content error: tuning.json: DataManager.idMapTest: must not be negative"},
        {"hole section", [](B& b) { b.Replace("tuning.json", "\"AttackHole\"", "\"AttackHoles\""); },
         "content error: tuning.json: AttackHole: the hole game's section is missing"},
        {"hole value", [](B& b) { b.Set("tuning.json", "/AttackHole/viewRadius", 0); },
         "content error: tuning.json: AttackHole.viewRadius: must be greater than 0"},
        {"hole mask",
         [](B& b) {
             // Layer 8 is valid and 40 is not, so one bad entry is enough to refuse the whole
             // list.
             b.Set("tuning.json", "/AttackHole/targetMask", json{8, 40});
         },
         "content error: tuning.json: AttackHole.targetMask: must list layer numbers from 0 to 31"},
        {"hole colour", [](B& b) { b.Set("tuning.json", "/AttackHole/flashColor", "red"); },
         "content error: tuning.json: AttackHole.flashColor: must be a colour written #RRGGBB"},
        {"misspelt column", [](B& b) { b.Replace("game_data.json", "\"Time\": 25", "\"Tme\": 25"); },
         "content error: game_data.json: DataUpgrade[1].Tme: is not a known field"},
        {"unknown table", [](B& b) { b.Set("game_data.json", "/DataEnemy", json::array()); },
         "content error: game_data.json: DataEnemy: is not a known table"},
        {"integer column", [](B& b) { b.Set("game_data.json", "/DataUpgrade/0/Muscle", 1.5); },
         "content error: game_data.json: DataUpgrade[0].Muscle: must be a whole number"},
        {"time", [](B& b) { b.Set("game_data.json", "/DataUpgrade/2/Time", 0); },
         "content error: game_data.json: DataUpgrade[2].Time: must be greater than 0 seconds"},
        {"ExpLevel rising", [](B& b) { b.Set("game_data.json", "/DataUpgrade/2/ExpLevel", 10); },
         "content error: game_data.json: DataUpgrade[2].ExpLevel: must be greater than the row before (10 "
         "after 10)"},
        {"rows for weights",
         [](B& b) {
             // Index 2 is one past the two existing weights, so the assignment appends a third.
             // The fault then surfaces in another file: three kinds need four DataUpgrade rows and
             // there are three.
             b.Set("weights.json", "/DataWeight/2", json{{"exp", 9}, {"icon", "x"}});
         },
         "content error: game_data.json: DataUpgrade: needs at least 4 rows (one more than the 3 weight "
         "kinds), has 3"},
        {"rows for upgrades", [](B& b) { b.Set("tuning.json", "/UIMiniGameAttackHole/maxLevelUpgrade", 3); },
         "content error: game_data.json: DataUpgrade: needs at least 4 rows (maxLevelUpgrade 3 + 1), has 3"},
        {"enemy skill", [](B& b) { b.Set("game_data.json", "/DataSlap/0/EnemySkill", 2); },
         "content error: game_data.json: DataSlap[0].EnemySkill: 2 is not a row of "
         "SlapController.skillLevels in "
         "tuning.json (2 rows)"},
        {"enemy hp", [](B& b) { b.Set("game_data.json", "/DataSlap/0/EnemyHP", 0); },
         "content error: game_data.json: DataSlap[0].EnemyHP: must be greater than 0"},
        {"level rows",
         [](B& b) {
             // The table is replaced by a single row against two levels. The row fills in its
             // columns with acceptable values so that the row count is what gets reported;
             // json::array makes sure the lone row is wrapped in an array.
             b.Set("game_data.json", "/DataLevel", json::array({json::parse(R"(
            {"idNewWeight": 0, "Enemy": 0, "Muscle": 0, "Face": 0, "Hair": 0, "Trouser": 0, "Beard": 0,
             "Reward": 1, "TotalPower": 1})")}));
         },
         "content error: game_data.json: DataLevel: needs a row for each of the 2 levels of levels.json, has "
         "1"},
        {"enemy index", [](B& b) { b.Set("game_data.json", "/DataLevel/1/Enemy", 1); },
         "content error: game_data.json: DataLevel[1].Enemy: 1 is not a row of DataSlap (1 rows)"},
        {"new weight", [](B& b) { b.Set("game_data.json", "/DataLevel/0/idNewWeight", 2); },
         "content error: game_data.json: DataLevel[0].idNewWeight: 2 is not a row of DataWeight (2 rows)"},
        {"negative weight", [](B& b) { b.Set("game_data.json", "/DataLevel/0/idNewWeight", -1); },
         "content error: game_data.json: DataLevel[0].idNewWeight: -1 is not a row of DataWeight (2 rows)"},
        {"total power", [](B& b) { b.Set("game_data.json", "/DataLevel/1/TotalPower", 0); },
         "content error: game_data.json: DataLevel[1].TotalPower: must be greater than 0"},
        {"skin", [](B& b) { b.Set("game_data.json", "/DataLevel/1/Hair", -2); },
         "content error: game_data.json: DataLevel[1]: Face, Hair, Trouser and Beard must not be negative"},
        {"out of range", [](B& b) { b.Set("game_data.json", "/DataUpgrade/0/Price", 1e300); },
         "content error: game_data.json: DataUpgrade[0].Price: is out of range"},
        {"map file", [](B& b) { b.Remove("maps/b.json"); },
         "content error: maps/b.json: file: cannot be read at "},
        {"map kind", [](B& b) { b.Set("maps/a.json", "/weights/1/kind", 2); },
         "content error: maps/a.json: weights[1].kind: 2 is not a row of DataWeight (2 rows)"},
    };
    for (const BrokenCase& c : cases) {
        // A new copy and an empty error string for each case keep one break, or its message, from
        // leaking into the next.
        BrokenContent broken;
        c.breakIt(broken);
        std::string error;
        EXPECT_FALSE(ContentLoader::Load(broken.dir(), error)) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: 0 on a match, npos otherwise.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.what << "\n  got: " << error;
        // Even a trailing newline fails this.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(ContentLoaderTest, TheShippedContentIsARealProgression) {
    const GameContent* c = heft::test::ShippedContent();
    // The pointer is null when the shipped folder did not load, and the loader's message is then
    // printed. The checks after this go beyond the loader's own rules and pin down how the game
    // should progress.
    ASSERT_TRUE(c) << heft::test::ShippedContentError();
    ASSERT_GE(c->DataWeight.size(), 8u);
    for (std::size_t i = 1; i < c->DataWeight.size(); ++i)
        EXPECT_GT(c->DataWeight[i].exp, c->DataWeight[i - 1].exp) << "weight kind " << i;

    const auto& up = c->dataGame.DataUpgrade;
    ASSERT_GE(up.size(), 12u);
    for (std::size_t i = 1; i < up.size(); ++i) {
        EXPECT_GT(up[i].Time, up[i - 1].Time) << i;
        EXPECT_GT(up[i].Size, up[i - 1].Size) << i;
        // Muscle may stay the same from one row to the next, unlike the other columns, which must
        // strictly rise.
        EXPECT_GE(up[i].Muscle, up[i - 1].Muscle) << i;
        EXPECT_GT(up[i].Price, up[i - 1].Price) << i;
        EXPECT_GT(up[i].Power, up[i - 1].Power) << i;
        EXPECT_GT(up[i].Speed, up[i - 1].Speed) << i;
    }
    // As Time strictly rises, bounding the first and last rows keeps every row between 20 and 60
    // seconds.
    EXPECT_GE(up.front().Time, 20.0f);
    EXPECT_LE(up.back().Time, 60.0f);

    ASSERT_GE(c->dataGame.DataSlap.size(), 6u);
    ASSERT_GE(c->listLevel.size(), 20u);
    // Unlocks start at 1 because an idNewWeight of 0 means the level unlocks nothing.
    int nextUnlock = 1, sinceBonus = 0, bonuses = 0;
    const auto& levels = c->dataGame.DataLevel;
    for (std::size_t i = 0; i < c->listLevel.size(); ++i) {
        // Levels and rows are paired by index. This stays in bounds because loading fails when
        // DataLevel has fewer rows than there are levels.
        const DataLevel& row = levels[i];
        if (row.idNewWeight != 0) {
            // The counter moves on at each unlocking row, so ids 0, 1, 0, 2 pass, while 0, 2 fails
            // because 1 was expected.
            EXPECT_EQ(row.idNewWeight, nextUnlock++) << "level " << i << " unlocks in order";
        }
        if (c->listLevel[i].isBonus) {
            EXPECT_EQ(row.idNewWeight, 0) << "a bonus level has no duel to unlock with";
            // At least three ordinary levels must come before each bonus, counted from the start
            // or from the previous bonus. The earliest bonus is therefore index 3, and the next
            // one index 7.
            EXPECT_GE(sinceBonus, 3) << "level " << i;
            sinceBonus = 0;
            ++bonuses;
        } else {
            ++sinceBonus;
        }
        // The first level has no predecessor. Bonus levels take part in this comparison as well,
        // so their rows must also rise.
        if (i > 0) {
            EXPECT_GT(row.TotalPower, levels[i - 1].TotalPower) << "level " << i;
            EXPECT_GT(row.Reward, levels[i - 1].Reward) << "level " << i;
        }
    }
    // The counter ends one past the last unlocked kind: with 8 kinds, unlocking 1 to 7 leaves it
    // at 8.
    EXPECT_EQ(nextUnlock, static_cast<int>(c->DataWeight.size())) << "every kind is unlocked";
    EXPECT_GE(bonuses, 3);
    EXPECT_FALSE(c->listLevel.back().isBonus) << "the last level repeats; a bonus one would never end";
}

} // namespace
