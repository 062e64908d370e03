// Loading the game's tables: a small valid content folder loads completely, and each rule the
// game relies on is caught in a copy of it broken in one place, with one line naming the file,
// the entry and the rule.

#include "game/content/ContentLoader.h"

#include "game/core/ContentFile.h"
#include "tests/support/NestedJson.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/SourcePath.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path FixtureDir() {
    return heft::test::SourcePath("tests/game/content/fixtures/content/data");
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A copy of the fixture with one change to one file.
class BrokenContent {
public:
    BrokenContent() { fs::copy(FixtureDir(), dir_.path(), fs::copy_options::recursive); }
    std::string dir() const { return dir_.str(); }
    // Sets (or, with a null value, removes) the value at a JSON pointer.
    void Set(const std::string& file, const std::string& pointer, const json& value) {
        json doc = json::parse(ReadText(dir_.path() / file));
        const json::json_pointer at(pointer);
        if (value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = value;
        WriteText(dir_.path() / file, doc.dump(2));
    }
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadText(dir_.path() / file);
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
    EXPECT_EQ(c->hole.obtaclesMask, heft::LayerBit(7) | heft::LayerBit(9));
    EXPECT_TRUE(c->hole.fixedJoystick);
    EXPECT_EQ(c->hole.flashColor, heft::Color(1, 0, 0, 1));
    EXPECT_EQ(c->hole.beard, 1);
    ASSERT_EQ(c->audio.audioClips.size(), 29u);
    EXPECT_EQ(c->audio.audioClips[19], "coins") << "any clip of the bank for any number";
    EXPECT_EQ(c->audio.audioClipsBG, (std::vector<std::string>{"music_duel", "music_hole"}));
    EXPECT_FALSE(c->audio.loopMusic);
    ASSERT_EQ(c->skillLevels.size(), 2u);
    EXPECT_EQ(c->skillLevels[0].percent, (std::vector<float>{20, 50, 30}));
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
    EXPECT_EQ(l.Level, 2);
    EXPECT_EQ(l.Muscle, 1);
    EXPECT_EQ(l.Face, 1);
    EXPECT_EQ(l.Trouser, 1);
    EXPECT_EQ(l.Beard, 1);
    EXPECT_EQ(l.Reward, 2.0f);
    EXPECT_EQ(l.TotalPower, 40.0f);
    EXPECT_EQ(c->tuning["UIMiniGameAttackHole"]["maxLevelUpgrade"], 2) << "kept for the scene builders";
    ASSERT_EQ(c->maps.size(), 2u) << "one map per level";
    EXPECT_EQ(c->maps[1].file, "maps/b.json");
    EXPECT_EQ(c->maps[1].theme, MapTheme::Beach);
}

// `count` copies of `item`, as a JSON list.
json Copies(const json& item, std::size_t count) {
    return json(std::vector<json>(count, item));
}

// `count` valid upgrade rows with rising thresholds.
json UpgradeRows(std::size_t count) {
    json rows = json::array();
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back({{"Time", 20},
                        {"Size", 1},
                        {"Muscle", 0},
                        {"Price", 10},
                        {"ExpLevel", i},
                        {"Power", 1},
                        {"Speed", 1}});
    return rows;
}

struct BrokenCase {
    const char* what;
    std::function<void(BrokenContent&)> breakIt;
    const char* line; // expected error line, or its start
};

TEST(ContentLoaderTest, EachRuleIsReportedAsOneLineNamingFileEntryAndRule) {
    using B = BrokenContent;
    const BrokenCase cases[] = {
        {"missing file", [](B& b) { b.Remove("levels.json"); },
         "content error: levels.json: file: cannot be read at "},
        {"bad JSON", [](B& b) { b.Replace("weights.json", "\"exp\": 5,", "\"exp\": 5"); },
         "content error: weights.json: line 4, column 20: syntax error"},
        {"not an object", [](B& b) { b.Write("tuning.json", "[1, 2]"); },
         "content error: tuning.json: file: must hold a JSON object"},
        // Found by fuzzing (tests/fuzz): the line break split the error in two lines.
        {"line break in a key", [](B& b) { b.Replace("tuning.json", "\"DataManager\"", R"("DataM\nager")"); },
         "content error: tuning.json: DataM\\nager: is not a known section"},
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
             b.Set("tuning.json", "/SlapController/skillLevels/0/percent", json{-10, 80, 30});
         },
         "content error: tuning.json: SlapController.skillLevels[0].percent[0]: must be from 0 to 100"},
        {"idMapTest", [](B& b) { b.Set("tuning.json", "/DataManager/idMapTest", -1); },
         "content error: tuning.json: DataManager.idMapTest: -1 is not a row of listLevel in levels.json (2 "
         "rows)"},
        {"test map past the levels", [](B& b) { b.Set("tuning.json", "/DataManager/idMapTest", 2); },
         "content error: tuning.json: DataManager.idMapTest: 2 is not a row of listLevel in levels.json (2 "
         "rows)"},
        {"hole section", [](B& b) { b.Set("tuning.json", "/AttackHole", nullptr); },
         "content error: tuning.json: AttackHole: the hole game's section is missing"},
        {"hole value", [](B& b) { b.Set("tuning.json", "/AttackHole/viewRadius", 0); },
         "content error: tuning.json: AttackHole.viewRadius: must be greater than 0"},
        {"hole mask",
         [](B& b) {
             b.Set("tuning.json", "/AttackHole/targetMask", json{8, 40});
         },
         "content error: tuning.json: AttackHole.targetMask: must list layer numbers from 0 to 31"},
        {"icon of another kind", [](B& b) { b.Set("weights.json", "/DataWeight/1/icon", "icon_anvil"); },
         "content error: weights.json: DataWeight[1].icon: \"icon_anvil\" is no picture the game paints; "
         "kind "
         "1's is \"icon_dumbbell\""},
        {"hole colour", [](B& b) { b.Set("tuning.json", "/AttackHole/flashColor", "red"); },
         "content error: tuning.json: AttackHole.flashColor: must be a colour written #RRGGBB"},
        {"sound section", [](B& b) { b.Set("tuning.json", "/AudioManager", nullptr); },
         "content error: tuning.json: AudioManager: the sound table's section is missing"},
        {"sound numbers", [](B& b) { b.Replace("tuning.json", "\"tick\", \"tick\"\n", "\"tick\"\n"); },
         "content error: tuning.json: AudioManager.audioClips: must hold from 29 to 200 entries (holds 28)"},
        {"sound clip", [](B& b) { b.Set("tuning.json", "/AudioManager/audioClips/19", "plop"); },
         "content error: tuning.json: AudioManager.audioClips[19]: \"plop\" is not a clip of the sound bank "
         "(game/audio/SoundBank.h)"},
        {"sound name", [](B& b) { b.Set("tuning.json", "/AudioManager/audioClips/3", 3); },
         "content error: tuning.json: AudioManager.audioClips[3]: must be the name of a clip of the sound "
         "bank"},
        {"music tracks", [](B& b) { b.Set("tuning.json", "/AudioManager/audioClipsBG/2", "music_hole"); },
         "content error: tuning.json: AudioManager.audioClipsBG: must hold from 2 to 2 entries (holds 3)"},
        {"sound field", [](B& b) { b.Set("tuning.json", "/AudioManager/loop", true); },
         "content error: tuning.json: AudioManager.loop: is not a known field"},
        {"misspelt column", [](B& b) { b.Replace("game_data.json", "\"Time\": 25", "\"Tme\": 25"); },
         "content error: game_data.json: DataUpgrade[1].Tme: is not a known field"},
        {"unknown table", [](B& b) { b.Set("game_data.json", "/DataEnemy", json::array()); },
         "content error: game_data.json: DataEnemy: is not a known table"},
        {"integer column", [](B& b) { b.Set("game_data.json", "/DataUpgrade/0/Muscle", 1.5); },
         "content error: game_data.json: DataUpgrade[0].Muscle: must be a whole number"},
        {"time", [](B& b) { b.Set("game_data.json", "/DataUpgrade/2/Time", 0); },
         "content error: game_data.json: DataUpgrade[2].Time: must be greater than 0 and at most 3600 "
         "seconds"},
        {"ExpLevel rising", [](B& b) { b.Set("game_data.json", "/DataUpgrade/2/ExpLevel", 10); },
         "content error: game_data.json: DataUpgrade[2].ExpLevel: must be greater than the row before (10 "
         "after 10)"},
        {"rows for weights",
         [](B& b) {
             b.Set("weights.json", "/DataWeight/2", json{{"exp", 9}, {"icon", "icon_kettlebell"}});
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
         "content error: game_data.json: DataLevel[1].Hair: must be from 0 to 3"},
        {"past single precision", [](B& b) { b.Set("game_data.json", "/DataUpgrade/0/Price", 1e300); },
         "content error: game_data.json: DataUpgrade[0].Price: must be from 0 to 1000000000000"},
        {"map file", [](B& b) { b.Remove("maps/b.json"); },
         "content error: maps/b.json: file: cannot be read at "},
        {"map kind", [](B& b) { b.Set("maps/a.json", "/weights/1/kind", 2); },
         "content error: maps/a.json: weights[1].kind: 2 is not a row of DataWeight (2 rows)"},
        // Numbers no number type holds, in every kind of place.
        {"overflow in a table",
         [](B& b) { b.Replace("game_data.json", "\"Price\": 10,", "\"Price\": 1e400,"); },
         "content error: game_data.json: DataUpgrade[0].Price: is out of range (1e400)"},
        {"overflow in a list", [](B& b) { b.Replace("tuning.json", "[20, 50, 30]", "[20, -1e400, 30]"); },
         "content error: tuning.json: SlapController.skillLevels[0].percent[1]: is out of range (-1e400)"},
        {"overflow in a map", [](B& b) { b.Replace("maps/a.json", "\"x\": 2,", "\"x\": 2e999,"); },
         "content error: maps/a.json: weights[1].x: is out of range (2e999)"},
        {"past 64 bits",
         [](B& b) { b.Replace("game_data.json", "\"Muscle\": 0,", "\"Muscle\": 18446744073709551615,"); },
         "content error: game_data.json: DataUpgrade[0].Muscle: must be from 0 to 3"},
        {"index past 32 bits", [](B& b) { b.Set("game_data.json", "/DataLevel/0/Enemy", 4294967296); },
         "content error: game_data.json: DataLevel[0].Enemy: is out of range"},
        {"unsigned index",
         [](B& b) { b.Set("game_data.json", "/DataSlap/0/EnemySkill", 18446744073709551615u); },
         "content error: game_data.json: DataSlap[0].EnemySkill: is out of range"},
        {"past single precision", [](B& b) { b.Set("game_data.json", "/DataUpgrade/1/Time", 1e39); },
         "content error: game_data.json: DataUpgrade[1].Time: must be greater than 0 and at most 3600 "
         "seconds"},
        {"mask layer past 32 bits",
         [](B& b) { b.Set("tuning.json", "/AttackHole/targetMask", json{4294967304u}); },
         "content error: tuning.json: AttackHole.targetMask: must list layer numbers from 0 to 31"},
        // A key written twice: the first value would be lost without a word.
        {"twice in a row", [](B& b) { b.Replace("weights.json", "\"exp\": 5,", "\"exp\": 5, \"exp\": 6,"); },
         "content error: weights.json: DataWeight[1].exp: is written twice in one object"},
        {"twice at the top",
         [](B& b) { b.Replace("levels.json", "{\n  \"listLevel\"", "{\"listLevel\": [], \"listLevel\""); },
         "content error: levels.json: listLevel: is written twice in one object"},
        {"twice in a section",
         [](B& b) { b.Replace("tuning.json", "\"gravity\": -18.0,", "\"gravity\": -18.0, \"gravity\": 1,"); },
         "content error: tuning.json: AttackHole.gravity: is written twice in one object"},
        {"twice in a map",
         [](B& b) { b.Replace("maps/b.json", "\"bonus\": true", "\"bonus\": true, \"bonus\": false"); },
         "content error: maps/b.json: weights[0].bonus: is written twice in one object"},
        // Unknown keys: a misspelt key is never silently ignored.
        {"weights list", [](B& b) { b.Set("weights.json", "/DataWeights", json::array()); },
         "content error: weights.json: DataWeights: is not a known list"},
        {"weight field", [](B& b) { b.Set("weights.json", "/DataWeight/0/exps", 1); },
         "content error: weights.json: DataWeight[0].exps: is not a known field"},
        {"levels list", [](B& b) { b.Set("levels.json", "/listLevels", json::array()); },
         "content error: levels.json: listLevels: is not a known list"},
        {"level field", [](B& b) { b.Set("levels.json", "/listLevel/1/isbonus", true); },
         "content error: levels.json: listLevel[1].isbonus: is not a known field"},
        {"tuning section", [](B& b) { b.Set("tuning.json", "/AttackHoles", json::object()); },
         "content error: tuning.json: AttackHoles: is not a known section"},
        {"tuning field", [](B& b) { b.Replace("tuning.json", "\"viewRadius\"", "\"viewRadious\""); },
         "content error: tuning.json: AttackHole.viewRadious: is not a known field"},
        {"data manager field", [](B& b) { b.Set("tuning.json", "/DataManager/idMaptest", 0); },
         "content error: tuning.json: DataManager.idMaptest: is not a known field"},
        {"upgrade screen field",
         [](B& b) { b.Set("tuning.json", "/UIMiniGameAttackHole/maxLevelUpgrades", 2); },
         "content error: tuning.json: UIMiniGameAttackHole.maxLevelUpgrades: is not a known field"},
        {"duel field", [](B& b) { b.Set("tuning.json", "/SlapController/skillLevel", json::array()); },
         "content error: tuning.json: SlapController.skillLevel: is not a known field"},
        {"skill field", [](B& b) { b.Set("tuning.json", "/SlapController/skillLevels/0/percents", 1); },
         "content error: tuning.json: SlapController.skillLevels[0].percents: is not a known field"},
        // Content that would load and play wrong.
        {"no layer to capture", [](B& b) { b.Set("tuning.json", "/AttackHole/targetMask", json{9}); },
         "content error: tuning.json: AttackHole.targetMask: must hold layer 8, where the weights lie"},
        {"weights block the view",
         [](B& b) {
             b.Set("tuning.json", "/AttackHole/obtaclesMask", json{7, 8});
         },
         "content error: tuning.json: AttackHole.obtaclesMask: must not hold layer 8, where the weights lie"},
        {"zoom limits crossed", [](B& b) { b.Set("tuning.json", "/AttackHole/zoomMinFov", 12.5); },
         "content error: tuning.json: AttackHole.zoomMinFov: must be at most zoomMaxFov"},
        // Counts of entries.
        {"too many weight kinds",
         [](B& b) {
             b.Set("weights.json", "/DataWeight", Copies(json{{"exp", 1}, {"icon", "i"}}, 51));
         },
         "content error: weights.json: DataWeight: must hold from 1 to 50 entries (holds 51)"},
        {"too many levels",
         [](B& b) {
             b.Set("levels.json", "/listLevel",
                   Copies(json{{"objLevel", "maps/a.json"}, {"isBonus", false}}, 501));
         },
         "content error: levels.json: listLevel: must hold from 1 to 500 entries (holds 501)"},
        {"too many skills",
         [](B& b) {
             b.Set("tuning.json", "/SlapController/skillLevels", Copies(json{{"percent", {100}}}, 51));
         },
         "content error: tuning.json: SlapController.skillLevels: must hold from 1 to 50 entries (holds 51)"},
        {"no skill chances",
         [](B& b) { b.Set("tuning.json", "/SlapController/skillLevels/0/percent", json::array()); },
         "content error: tuning.json: SlapController.skillLevels[0].percent: must hold from 1 to 8 entries "
         "(holds 0)"},
        {"too many skill chances",
         [](B& b) { b.Set("tuning.json", "/SlapController/skillLevels/1/percent", Copies(12.5, 9)); },
         "content error: tuning.json: SlapController.skillLevels[1].percent: must hold from 1 to 8 entries "
         "(holds 9)"},
        {"empty mask", [](B& b) { b.Set("tuning.json", "/AttackHole/obtaclesMask", json::array()); },
         "content error: tuning.json: AttackHole.obtaclesMask: must hold from 1 to 32 entries (holds 0)"},
        {"too many upgrade rows", [](B& b) { b.Set("game_data.json", "/DataUpgrade", UpgradeRows(201)); },
         "content error: game_data.json: DataUpgrade: must hold from 2 to 200 entries (holds 201)"},
        {"too many enemies",
         [](B& b) {
             b.Set("game_data.json", "/DataSlap",
                   Copies(json::parse(R"({"EnemyAttack": 1, "EnemyHP": 1, "EnemySkill": 0})"), 501));
         },
         "content error: game_data.json: DataSlap: must hold from 1 to 500 entries (holds 501)"},
        {"too many weights on a map",
         [](B& b) {
             b.Set("maps/a.json", "/weights", Copies(json{{"kind", 0}, {"x", -2}, {"z", 2}}, 2001));
         },
         "content error: maps/a.json: weights: must hold from 1 to 2000 entries (holds 2001)"},
        {"too many walls", [](B& b) { b.Set("maps/a.json", "/walls", Copies(json::object(), 501)); },
         "content error: maps/a.json: walls: must hold from 0 to 500 entries (holds 501)"},
        {"too many obstacles", [](B& b) { b.Set("maps/a.json", "/obstacles", Copies(json::object(), 501)); },
         "content error: maps/a.json: obstacles: must hold from 0 to 500 entries (holds 501)"},
        {"too many ledges", [](B& b) { b.Set("maps/a.json", "/ledges", Copies(json::object(), 201)); },
         "content error: maps/a.json: ledges: must hold from 0 to 200 entries (holds 201)"},
        {"strongest wall",
         [](B& b) {
             b.Set("maps/a.json", "/walls", json::array({{{"level", 2147483647}, {"x", -3}, {"z", 3}}}));
         },
         "content error: maps/a.json: walls[0].level: must be from 0 to 15"},
    };
    for (const BrokenCase& c : cases) {
        BrokenContent broken;
        c.breakIt(broken);
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ContentLoader::Load(broken.dir(), error)) << c.what;
        // A bound on hangs, not a speed goal: a load takes milliseconds, under the sanitizers
        // and on a loaded machine too, while a loop over a value of 2^31 takes far longer.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0)
            << c.what;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.what << "\n  got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

// "/DataUpgrade/2/Time" as the loader names it: "DataUpgrade[2].Time".
std::string EntryOf(const std::string& pointer) {
    std::string entry;
    std::istringstream parts(pointer.substr(1));
    for (std::string part; std::getline(parts, part, '/');) {
        if (!part.empty() && std::isdigit(static_cast<unsigned char>(part[0])))
            entry += "[" + part + "]";
        else
            entry += (entry.empty() ? "" : ".") + part;
    }
    return entry;
}

// Every bounded number of the tables and the tuning at its limits: the values at (or, for an
// open end, just inside) each end load, and the values just past them give the range's line.
TEST(ContentLoaderTest, EveryNumberIsKeptInItsRange) {
    const struct {
        const char* file;
        const char* pointer;
        std::vector<json> accepted, refused;
        const char* rule;
    } cases[] = {
        {"weights.json",
         "/DataWeight/1/exp",
         {1e-6, 1e6},
         {0, 1000001},
         "must be greater than 0 and at most 1000000"},
        {"tuning.json", "/SlapController/skillLevels/1/percent/0", {0}, {-0.5}, "must be from 0 to 100"},
        {"tuning.json", "/SlapController/skillLevels/1/percent/2", {100}, {100.5}, "must be from 0 to 100"},
        {"tuning.json", "/UIMiniGameAttackHole/maxLevelUpgrade", {0, 2}, {-1, 200}, "must be from 0 to 199"},
        {"tuning.json",
         "/AttackHole/originSpeed",
         {0.01, 30},
         {0, 30.5},
         "must be greater than 0 and at most 30 metres per second"},
        {"tuning.json",
         "/AttackHole/gravity",
         {-200, -0.01},
         {0, 1, -201},
         "must be at least -200 and less than 0"},
        {"tuning.json",
         "/AttackHole/viewRadius",
         {0.01, 50},
         {0, 51},
         "must be greater than 0 and at most 50 metres"},
        {"tuning.json",
         "/AttackHole/viewAngle",
         {0.5, 360},
         {0, 361},
         "must be greater than 0 and at most 360 degrees"},
        {"tuning.json", "/AttackHole/range", {0.01, 10}, {0, 11}, "must be greater than 0 and at most 10"},
        {"tuning.json",
         "/AttackHole/cameraPitch",
         {0.5, 89.5},
         {0, 90},
         "must be greater than 0 and less than 90 degrees"},
        {"tuning.json",
         "/AttackHole/cameraDistance",
         {0.5, 500},
         {0, 501},
         "must be greater than 0 and at most 500 metres"},
        {"tuning.json",
         "/AttackHole/defaultFov",
         {0.5, 179.5},
         {0, 180},
         "must be greater than 0 and less than 180 degrees"},
        {"tuning.json",
         "/AttackHole/zoomMinFov",
         {0.5, 12},
         {0},
         "must be greater than 0 and less than 180 degrees"},
        {"tuning.json",
         "/AttackHole/zoomMaxFov",
         {8, 179.5},
         {180},
         "must be greater than 0 and less than 180 degrees"},
        {"tuning.json", "/AttackHole/zoomDamping", {0, 10}, {-0.1, 10.5}, "must be from 0 to 10 seconds"},
        {"tuning.json", "/AttackHole/face", {0, 2}, {-1, 3}, "must be from 0 to 2"},
        {"tuning.json", "/AttackHole/hair", {0, 3}, {-1, 4}, "must be from 0 to 3"},
        {"tuning.json", "/AttackHole/trouser", {0, 2}, {-1, 3}, "must be from 0 to 2"},
        {"tuning.json", "/AttackHole/beard", {0, 2}, {-1, 3}, "must be from 0 to 2"},
        {"game_data.json",
         "/DataUpgrade/1/Time",
         {0.01, 3600},
         {0, 3601},
         "must be greater than 0 and at most 3600 seconds"},
        {"game_data.json",
         "/DataUpgrade/1/Size",
         {0.01, 20},
         {0, 21},
         "must be greater than 0 and at most 20"},
        {"game_data.json", "/DataUpgrade/1/Muscle", {0, 3}, {-1, 4}, "must be from 0 to 3"},
        {"game_data.json", "/DataUpgrade/1/Price", {0, 1e12}, {-1, 2e12}, "must be from 0 to 1000000000000"},
        {"game_data.json", "/DataUpgrade/0/ExpLevel", {0}, {-1}, "must be from 0 to 1000000000"},
        {"game_data.json", "/DataUpgrade/2/ExpLevel", {1e9}, {1000000001}, "must be from 0 to 1000000000"},
        {"game_data.json",
         "/DataUpgrade/1/Power",
         {0.01, 1000},
         {0, 1001},
         "must be greater than 0 and at most 1000"},
        {"game_data.json",
         "/DataUpgrade/1/Speed",
         {0.01, 10},
         {0, 11},
         "must be greater than 0 and at most 10"},
        {"game_data.json", "/DataSlap/0/EnemyAttack", {0, 1e9}, {-1, 2e9}, "must be from 0 to 1000000000"},
        {"game_data.json",
         "/DataSlap/0/EnemyHP",
         {0.01, 1e9},
         {0, 2e9},
         "must be greater than 0 and at most 1000000000"},
        {"game_data.json", "/DataSlap/0/LevelPartEnemy", {0, 1000}, {-1, 1001}, "must be from 0 to 1000"},
        {"game_data.json", "/DataLevel/1/Level", {0, 1000000}, {-1, 1000001}, "must be from 0 to 1000000"},
        {"game_data.json", "/DataLevel/1/Muscle", {0, 3}, {-1, 4}, "must be from 0 to 3"},
        {"game_data.json", "/DataLevel/1/Face", {0, 2}, {-1, 3}, "must be from 0 to 2"},
        {"game_data.json", "/DataLevel/1/Hair", {0, 3}, {-1, 4}, "must be from 0 to 3"},
        {"game_data.json", "/DataLevel/1/Trouser", {0, 2}, {-1, 3}, "must be from 0 to 2"},
        {"game_data.json", "/DataLevel/1/Beard", {0, 2}, {-1, 3}, "must be from 0 to 2"},
        {"game_data.json", "/DataLevel/1/Reward", {0, 1e6}, {-1, 2e6}, "must be from 0 to 1000000"},
        {"game_data.json",
         "/DataLevel/1/TotalPower",
         {0.01, 1e9},
         {0, 2e9},
         "must be greater than 0 and at most 1000000000"},
        {"game_data.json", "/DataLevel/1/BossKill", {0, 1e9}, {-1, 2e9}, "must be from 0 to 1000000000"},
    };
    for (const auto& c : cases) {
        for (const json& value : c.accepted) {
            BrokenContent content;
            content.Set(c.file, c.pointer, value);
            std::string error;
            EXPECT_TRUE(ContentLoader::Load(content.dir(), error))
                << c.pointer << " = " << value << ": " << error;
        }
        const std::string line = ContentFile::ErrorLine(c.file, EntryOf(c.pointer), c.rule);
        for (const json& value : c.refused) {
            BrokenContent broken;
            broken.Set(c.file, c.pointer, value);
            std::string error;
            EXPECT_FALSE(ContentLoader::Load(broken.dir(), error)) << c.pointer << " = " << value;
            EXPECT_EQ(error, line) << c.pointer << " = " << value;
        }
    }
}

TEST(ContentLoaderTest, AHugeValueIsCutInItsErrorLine) {
    BrokenContent broken;
    const std::string huge(1 << 20, 'x');
    broken.Set("maps/a.json", "/theme", huge);
    std::string error;
    EXPECT_FALSE(ContentLoader::Load(broken.dir(), error));
    EXPECT_EQ(error.rfind("content error: maps/a.json: theme: \"xxxx", 0), 0u) << error.substr(0, 200);
    EXPECT_NE(error.find("... (1048576 bytes)\" is not one of park"), std::string::npos)
        << error.substr(0, 200);
    EXPECT_LT(error.size(), 300u);
}

// Found by fuzzing (tests/fuzz): objects nested a hundred thousand levels deep in the tuning
// overflowed the stack when the loader copied the document.
TEST(ContentLoaderTest, NestingDeeperThanAnyContentNeedsIsRefused) {
    BrokenContent broken;
    const std::string nested = heft::test::NestedJson(100000);
    broken.Write("tuning.json", R"({"AttackHole":)" + nested + "}");
    std::string error;
    EXPECT_FALSE(ContentLoader::Load(broken.dir(), error));
    std::string entry = "AttackHole";
    for (int i = 1; i < 64; ++i)
        entry += ".a";
    EXPECT_EQ(error, ContentFile::ErrorLine("tuning.json", entry, "nests deeper than 64 levels"));
}

TEST(ContentLoaderTest, TheShippedContentIsARealProgression) {
    const GameContent* c = heft::test::ShippedContent();
    ASSERT_TRUE(c) << heft::test::ShippedContentError();
    ASSERT_GE(c->DataWeight.size(), 8u);
    for (std::size_t i = 1; i < c->DataWeight.size(); ++i)
        EXPECT_GT(c->DataWeight[i].exp, c->DataWeight[i - 1].exp) << "weight kind " << i;

    const auto& up = c->dataGame.DataUpgrade;
    ASSERT_GE(up.size(), 12u);
    for (std::size_t i = 1; i < up.size(); ++i) {
        EXPECT_GT(up[i].Time, up[i - 1].Time) << i;
        EXPECT_GT(up[i].Size, up[i - 1].Size) << i;
        EXPECT_GE(up[i].Muscle, up[i - 1].Muscle) << i;
        EXPECT_GT(up[i].Price, up[i - 1].Price) << i;
        EXPECT_GT(up[i].Power, up[i - 1].Power) << i;
        EXPECT_GT(up[i].Speed, up[i - 1].Speed) << i;
    }
    EXPECT_GE(up.front().Time, 20.0f);
    EXPECT_LE(up.back().Time, 60.0f);

    ASSERT_GE(c->dataGame.DataSlap.size(), 6u);
    ASSERT_GE(c->listLevel.size(), 20u);
    int nextUnlock = 1, sinceBonus = 0, bonuses = 0;
    const auto& levels = c->dataGame.DataLevel;
    for (std::size_t i = 0; i < c->listLevel.size(); ++i) {
        const DataLevel& row = levels[i];
        if (row.idNewWeight != 0) {
            EXPECT_EQ(row.idNewWeight, nextUnlock++) << "level " << i << " unlocks in order";
        }
        if (c->listLevel[i].isBonus) {
            EXPECT_EQ(row.idNewWeight, 0) << "a bonus level has no duel to unlock with";
            EXPECT_GE(sinceBonus, 3) << "level " << i;
            sinceBonus = 0;
            ++bonuses;
        } else {
            ++sinceBonus;
        }
        // The strength asked rises from each stretch of levels between bonus levels to the next.
        if (i >= 5) {
            EXPECT_GT(row.TotalPower, levels[i - 5].TotalPower) << "level " << i;
        }
        // A duel at 100 % pays for the three first upgrade steps again but for no second step on
        // top, and a bonus level for less: the money never runs ahead of the prices, which do not
        // rise with the levels.
        const double pay = 100 * row.Reward;
        if (i > 0 && !c->listLevel[i].isBonus) {
            EXPECT_GE(pay, 3 * up[0].Price) << "level " << i;
            EXPECT_LT(pay, 3 * up[0].Price + up[1].Price) << "level " << i;
        } else if (i > 0) {
            EXPECT_LT(pay, up[1].Price) << "level " << i;
        }
    }
    EXPECT_EQ(nextUnlock, static_cast<int>(c->DataWeight.size())) << "every kind is unlocked";
    EXPECT_GE(bonuses, 3);
    EXPECT_FALSE(c->listLevel.back().isBonus) << "the last level repeats; a bonus one would never end";
}

} // namespace
