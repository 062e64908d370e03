/*
 * Reads the JSON tables under a data folder into one GameContent, stopping at the first loader
 * that reports failure. The order is set by what later loaders compare against: weights and levels
 * come first, tuning adds skillLevels and maxLevelUpgrade, the tables are checked against those,
 * and the maps come last because they need the level names and the weight kinds. Table rows are
 * read into a local value, checked and appended, while a ContentFile holds the first problem for
 * Finish to hand on. The files' digests are chained in the same order into content.digest.
 */
#include "game/content/ContentLoader.h"

#include "engine/core/Digest.h"
#include "game/audio/AudioTuning.h"
#include "game/core/ContentFile.h"
#include "game/core/ContentRanges.h"
#include "game/hole/HoleTuning.h"
#include "game/maps/WeightModels.h"

#include <cmath>
#include <fmt/format.h>

namespace {

using F = ContentFile;
namespace R = ContentRanges;

// The name an error message gives a row, counted from zero: the third DataSlap row is
// "DataSlap[2]", to which callers append a field, as in "DataSlap[2].EnemySkill".
std::string Row(const char* list, std::size_t index) {
    return fmt::format("{}[{}]", list, index);
}

// "7 is not a row of DataSlap (6 rows)" unless 0 <= value < rows.
bool CheckRowIndex(ContentFile& file, int value, std::size_t rows, const std::string& entry,
                   const char* list) {
    // With 6 rows, 0 to 5 pass; an empty table rejects every value, 0 included.
    return file.Check(value >= 0 && static_cast<std::size_t>(value) < rows, entry,
                      fmt::format("{} is not a row of {} ({} rows)", value, list, rows));
}

// The file's problem, if any, into `error`, and its digest into the content's.
bool Finish(const ContentFile& file, GameContent& content, std::string& error) {
    // Seeds this file's hash with the digest so far, so the result depends on the order in which
    // files are finished: swapping two loaders would change it for unchanged content.
    content.digest = heft::Fnv1a(file.digest(), content.digest);
    error = file.error();
    return file.ok();
}

bool LoadWeights(const std::string& dir, GameContent& content, std::string& error) {
    ContentFile file(dir, "weights.json");
    file.OnlyKeys(file.root(), "", {"DataWeight"}, "is not a known list");
    if (const nlohmann::json* list = file.Array(file.root(), "DataWeight", "DataWeight")) {
        file.Check(!list->empty(), "DataWeight", "needs at least one weight kind");
        file.CheckCount(list->size(), R::kWeightKinds, "DataWeight");
        // Testing ok() in the condition means that a list rejected for its length is not read at
        // all, and that reading stops at the first bad row.
        for (std::size_t i = 0; i < list->size() && file.ok(); ++i) {
            DataItemWeight w;
            const std::string entry = Row("DataWeight", i);
            file.Read((*list)[i], entry,
                      {F::Float("exp", w.exp).In(R::kExp), F::Text("icon", w.icon),
                       F::Text("objTemplate", w.objTemplate, false)});
            // Each kind's picture is painted from its own model under a name of its own.
            const std::string icon = WeightModels::IconName(static_cast<int>(i));
            // After a failed read the icon may not have been filled in, so the comparison waits
            // for a good one.
            if (file.ok())
                file.Check(w.icon == icon, entry + ".icon",
                           fmt::format("\"{}\" is no picture the game paints; kind {}'s is \"{}\"", w.icon, i,
                                       icon));
            // The position is the kind's number, and the list's size becomes a bound later: for
            // the length of DataUpgrade, for idNewWeight and for the kinds used in the maps.
            content.DataWeight.push_back(std::move(w));
        }
    }
    return Finish(file, content, error);
}

bool LoadLevels(const std::string& dir, GameContent& content, std::string& error) {
    ContentFile file(dir, "levels.json");
    file.OnlyKeys(file.root(), "", {"listLevel"}, "is not a known list");
    if (const nlohmann::json* list = file.Array(file.root(), "listLevel", "listLevel")) {
        file.Check(!list->empty(), "listLevel", "needs at least one level");
        file.CheckCount(list->size(), R::kLevels, "listLevel");
        for (std::size_t i = 0; i < list->size() && file.ok(); ++i) {
            Level level;
            const std::string entry = Row("listLevel", i);
            file.Read((*list)[i], entry,
                      {F::Text("objLevel", level.objLevel), F::Bool("isBonus", level.isBonus)});
            file.Check(!level.objLevel.empty(), entry + ".objLevel", "must name the level's map");
            // Order matters here: content.maps is filled in this same order, one map for each
            // level.
            content.listLevel.push_back(std::move(level));
        }
        // An empty list has already failed the check above, so this test also keeps listLevel[0]
        // from being read when there is no such element.
        if (file.ok())
            file.Check(
                !content.listLevel[0].isBonus, "listLevel[0].isBonus",
                "the first level must not be a bonus level (its clock never runs, so it could not end)");
    }
    return Finish(file, content, error);
}

// Fills the rows that EnemySkill later refers to by number. The caller ignores the returned bool:
// a failure stays recorded in the file, where Finish picks it up, so the early returns only stop
// further reading.
bool LoadSkillLevels(ContentFile& file, const nlohmann::json& section, GameContent& content) {
    if (!file.OnlyKeys(section, "SlapController", {"skillLevels"}, "is not a known field")) return false;
    const auto it = section.find("skillLevels");
    if (it == section.end()) return true; // no skills: every EnemySkill is then out of range
    if (!it->is_array()) return file.Fail("SlapController.skillLevels", "must be a list");
    if (!file.CheckCount(it->size(), R::kSkillLevels, "SlapController.skillLevels")) return false;
    for (std::size_t i = 0; i < it->size() && file.ok(); ++i) {
        const std::string entry = fmt::format("SlapController.skillLevels[{}]", i);
        const nlohmann::json& skill = (*it)[i];
        // A skill that is no object gives nullptr without being searched, so that case and an
        // unusable percent list end in the same failure below.
        const nlohmann::json* percent =
            skill.is_object() ? file.Array(skill, "percent", entry + ".percent") : nullptr;
        if (!percent) return file.Fail(entry, "must be an object with a percent list");
        if (!file.OnlyKeys(skill, entry, {"percent"}, "is not a known field") ||
            !file.CheckCount(percent->size(), R::kSkillPercents, entry + ".percent"))
            return false;
        SkillLevel level;
        float sum = 0;
        for (std::size_t k = 0; k < percent->size(); ++k) {
            const std::string at = fmt::format("{}.percent[{}]", entry, k);
            const std::optional<float> p = ContentFile::AsFloat((*percent)[k]);
            if (!p) return file.Fail(at, "must be a number");
            // The sum alone would accept pairs such as 150 and -50, so each entry is also held to
            // a range of its own.
            if (!file.CheckRange(*p, R::kPercent, at)) return false;
            level.percent.push_back(*p);
            sum += *p;
        }
        // The tolerance is for float rounding only: 33.3 three times gives 99.9, which is 0.1 off
        // and fails, while 33.4, 33.3 and 33.3 pass.
        if (!file.Check(std::fabs(sum - 100.0f) < 0.01f, entry + ".percent",
                        fmt::format("must sum to 100 (sums to {})", sum)))
            return false;
        // Reached only when the row's percents have all passed, so a bad row leaves no partial
        // entry behind.
        content.skillLevels.push_back(std::move(level));
    }
    return true;
}

bool LoadTuning(const std::string& dir, GameContent& content, std::string& error) {
    ContentFile file(dir, "tuning.json");
    // Each section belongs to one reader; a section that nobody reads is a misspelt one.
    file.OnlyKeys(file.root(), "",
                  {"DataManager", "SlapController", "UIMiniGameAttackHole", "AttackHole", "AudioManager"},
                  "is not a known section");
    // Taken once the section names have passed but before the sections below are read, so having
    // it says nothing yet about their values.
    if (file.ok()) content.tuning = file.root();
    // Without this section isTest and idMapTest keep the values GameContent starts with, and the
    // row check is skipped as well.
    if (const nlohmann::json* data = file.OptionalObject(file.root(), "DataManager", "DataManager")) {
        file.Read(*data, "DataManager",
                  {F::Bool("isTest", content.isTest, false), F::Int("idMapTest", content.idMapTest, false)});
        // The test map is played as written, never clamped to another level.
        CheckRowIndex(file, content.idMapTest, content.listLevel.size(), "DataManager.idMapTest",
                      "listLevel in levels.json");
    }
    if (const nlohmann::json* slap = file.OptionalObject(file.root(), "SlapController", "SlapController"))
        LoadSkillLevels(file, *slap, content);
    if (const nlohmann::json* hud =
            file.OptionalObject(file.root(), "UIMiniGameAttackHole", "UIMiniGameAttackHole")) {
        // LoadUpgrades later turns this maximum into a minimum number of DataUpgrade rows, so
        // raising it may also call for a longer table.
        file.Read(*hud, "UIMiniGameAttackHole",
                  {F::Int("maxLevelUpgrade", content.maxLevelUpgrade, false).In(R::kMaxLevelUpgrade)});
    }
    // Fetched as optional so that its absence gets a message of its own. The check passes once the
    // file has failed, so a null that follows from an earlier problem is not reported as a missing
    // section; the trailing test of the pointer then keeps that null from being used.
    const nlohmann::json* hole = file.OptionalObject(file.root(), "AttackHole", "AttackHole");
    if (file.Check(hole != nullptr || !file.ok(), "AttackHole", "the hole game's section is missing") && hole)
        content.hole.Load(file, *hole);
    const nlohmann::json* audio = file.OptionalObject(file.root(), "AudioManager", "AudioManager");
    if (file.Check(audio != nullptr || !file.ok(), "AudioManager", "the sound table's section is missing") &&
        audio)
        content.audio.Load(file, *audio);
    return Finish(file, content, error);
}

// Needs content.DataWeight and content.maxLevelUpgrade in place, since the table's minimum length
// comes from both.
void LoadUpgrades(ContentFile& file, GameContent& content) {
    const nlohmann::json* list = file.Array(file.root(), "DataUpgrade", "DataUpgrade");
    if (!list) return;
    file.CheckCount(list->size(), R::kUpgradeRows, "DataUpgrade");
    auto& rows = content.dataGame.DataUpgrade;
    for (std::size_t i = 0; i < list->size() && file.ok(); ++i) {
        DataUpgrade r;
        const std::string e = Row("DataUpgrade", i);
        file.Read((*list)[i], e,
                  {F::Float("Time", r.Time).In(R::kTime), F::Float("Size", r.Size).In(R::kSize),
                   F::Int("Muscle", r.Muscle).In(R::kMuscle), F::Float("Price", r.Price).In(R::kPrice),
                   F::Float("ExpLevel", r.ExpLevel).In(R::kExpLevel),
                   F::Float("Power", r.Power).In(R::kPower), F::Float("Speed", r.Speed).In(R::kSpeed)});
        // rows.back() is still the previous row, because r is appended only afterwards. Equal
        // thresholds fail too: 100 after 100 is rejected.
        if (i > 0 && file.ok())
            file.Check(r.ExpLevel > rows.back().ExpLevel, e + ".ExpLevel",
                       fmt::format("must be greater than the row before ({} after {})", r.ExpLevel,
                                   rows.back().ExpLevel));
        rows.push_back(r);
    }
    // After a bad row the table is cut short, and counting it would say nothing about the length
    // of the list in the file.
    if (!file.ok()) return;
    // The threshold of the next size level is read one row beyond the highest size level.
    const std::size_t weights = content.DataWeight.size();
    file.Check(rows.size() >= weights + 1, "DataUpgrade",
               fmt::format("needs at least {} rows (one more than the {} weight kinds), has {}", weights + 1,
                           weights, rows.size()));
    // Every upgrade level below the maximum has a next level with a price.
    const std::size_t upgrades = static_cast<std::size_t>(content.maxLevelUpgrade) + 1;
    // Both minimums must hold, so the larger decides: with 8 weight kinds and a maxLevelUpgrade of
    // 20 the table needs 21 rows, not 9.
    file.Check(rows.size() >= upgrades, "DataUpgrade",
               fmt::format("needs at least {} rows (maxLevelUpgrade {} + 1), has {}", upgrades,
                           content.maxLevelUpgrade, rows.size()));
}

void LoadEnemies(ContentFile& file, GameContent& content) {
    const nlohmann::json* list = file.Array(file.root(), "DataSlap", "DataSlap");
    if (!list) return;
    file.Check(!list->empty(), "DataSlap", "needs at least one enemy");
    file.CheckCount(list->size(), R::kEnemies, "DataSlap");
    for (std::size_t i = 0; i < list->size() && file.ok(); ++i) {
        DataSlap r;
        const std::string e = Row("DataSlap", i);
        file.Read((*list)[i], e,
                  {F::Float("EnemyAttack", r.EnemyAttack).In(R::kEnemyAttack),
                   F::Float("EnemyHP", r.EnemyHP).In(R::kEnemyHP),
                   F::Int("LevelPartEnemy", r.LevelPartEnemy, false).In(R::kLevelPartEnemy),
                   F::Int("EnemySkill", r.EnemySkill)});
        // EnemySkill has no fixed range in the read above because its limit is the number of
        // skills loaded from tuning.json.
        CheckRowIndex(file, r.EnemySkill, content.skillLevels.size(), e + ".EnemySkill",
                      "SlapController.skillLevels in tuning.json");
        content.dataGame.DataSlap.push_back(r);
    }
}

// Must run after LoadEnemies: Enemy is checked against the DataSlap rows already appended to
// content, not against the JSON list.
void LoadLevelRows(ContentFile& file, GameContent& content) {
    const nlohmann::json* list = file.Array(file.root(), "DataLevel", "DataLevel");
    if (!list) return;
    const std::size_t levels = content.listLevel.size();
    // Surplus rows are allowed within the count limit below: for 10 levels, 12 rows satisfy this
    // check and 9 do not.
    file.Check(
        list->size() >= levels, "DataLevel",
        fmt::format("needs a row for each of the {} levels of levels.json, has {}", levels, list->size()));
    file.CheckCount(list->size(), R::kLevels, "DataLevel");
    for (std::size_t i = 0; i < list->size() && file.ok(); ++i) {
        DataLevel r;
        const std::string e = Row("DataLevel", i);
        file.Read((*list)[i], e,
                  {F::Int("Level", r.Level, false).In(R::kLevelNumber), F::Int("idNewWeight", r.idNewWeight),
                   F::Int("Enemy", r.Enemy), F::Int("Muscle", r.Muscle).In(R::kMuscle),
                   F::Int("Face", r.Face).In(R::kFace), F::Int("Hair", r.Hair).In(R::kHair),
                   F::Int("Trouser", r.Trouser).In(R::kTrouser), F::Int("Beard", r.Beard).In(R::kBeard),
                   F::Float("Reward", r.Reward).In(R::kReward),
                   F::Float("TotalPower", r.TotalPower).In(R::kTotalPower), // the reward divides by it
                   F::Float("BossKill", r.BossKill, false).In(R::kBossKill)});
        CheckRowIndex(file, r.idNewWeight, content.DataWeight.size(), e + ".idNewWeight", "DataWeight");
        CheckRowIndex(file, r.Enemy, content.dataGame.DataSlap.size(), e + ".Enemy", "DataSlap");
        content.dataGame.DataLevel.push_back(r);
    }
}

// The three run without a test between them: once one has failed, the row loops of the next do not
// start, and Finish reports the outcome once for the whole file.
bool LoadTables(const std::string& dir, GameContent& content, std::string& error) {
    ContentFile file(dir, "game_data.json");
    file.OnlyKeys(file.root(), "", {"DataUpgrade", "DataSlap", "DataLevel"}, "is not a known table");
    LoadUpgrades(file, content);
    LoadEnemies(file, content);
    LoadLevelRows(file, content);
    return Finish(file, content, error);
}

// Every level's map, after the weight kinds they refer to.
bool LoadMaps(const std::string& dir, GameContent& content, std::string& error) {
    // maps[i] belongs to listLevel[i]. A map named by two levels is therefore loaded, hashed and
    // stored twice; storing it once would shift the maps after it.
    for (const Level& level : content.listLevel) {
        std::optional<MapData> map = MapData::Load(dir, level.objLevel, error);
        if (!map) return false;
        // The answer is a text in which empty means no problem, so it can go straight into error
        // and be tested there.
        error = map->CheckKinds(content.DataWeight.size());
        if (!error.empty()) return false;
        // Read before the map is moved into the list below, as a moved-from map should not be
        // relied on.
        content.digest = heft::Fnv1a(map->digest, content.digest);
        content.maps.push_back(std::move(*map));
    }
    return true;
}

} // namespace

// The content is built in a local value and returned only when all the loaders succeed, so a
// caller gets either a complete result or nullopt with the reason in error, never a half-filled
// one.
std::optional<GameContent> ContentLoader::Load(const std::string& dataDir, std::string& error) {
    GameContent content;
    content.dataDir = dataDir;
    // Later files are checked against the earlier ones.
    if (!LoadWeights(dataDir, content, error) || !LoadLevels(dataDir, content, error) ||
        !LoadTuning(dataDir, content, error) || !LoadTables(dataDir, content, error) ||
        !LoadMaps(dataDir, content, error))
        return std::nullopt;
    return content;
}
