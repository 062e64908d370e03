// A sweep of seeded mutations of the shipped content and of a played profile: every mutated
// content folder either loads or is refused with one content error line, content that loads
// plays without a fault, and every mutated profile starts the game and plays on. A crash or a
// sanitizer report fails the test program; a hang shows as a case over its time bound.

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameSetup.h"
#include "game/content/ContentLoader.h"
#include "game/core/PlayerPrefSave.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/SourcePath.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace heft::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A bound on hangs, not a speed goal: every case takes a small fraction of it, under the
// sanitizers too, while a loop over a value of 2^31 or a floor of 1e6 metres takes far longer.
constexpr double kCaseSeconds = 10.0;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every place in a document: the pointers to each value, containers included.
void CollectPointers(const json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (node.is_object())
        for (const auto& [key, value] : node.items())
            CollectPointers(value, at / key, out);
    else if (node.is_array())
        for (std::size_t i = 0; i < node.size(); ++i)
            CollectPointers(node[i], at / i, out);
}

// One seeded change to a JSON text: a value replaced by an odd one (out of range, of another
// type, a number no type holds), a key removed, renamed, added or written twice, a list grown
// twentyfold, or the text cut short.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    std::string Mutate(const std::string& text) {
        const int op = Pick(10);
        if (op == 0) return text.substr(0, Pick(static_cast<int>(text.size())));
        json doc = json::parse(text);
        std::vector<json::json_pointer> places;
        CollectPointers(doc, json::json_pointer(), places);
        const json::json_pointer at = places[Pick(static_cast<int>(places.size()))];
        if (at.empty()) return "[" + text + "]";
        json& parent = doc[at.parent_pointer()];
        const std::string raw = "\"@@RAW@@\""; // replaced after dumping by a token JSON values cannot hold
        switch (op) {
        case 1:
        case 2:
        case 3:
            doc[at] = OddValue(doc[at]);
            break;
        case 4:
            doc[at] = json::parse(raw);
            return Replace(doc.dump(1), raw, Pick(2) ? "1e400" : "-2e999");
        case 5:
            if (parent.is_object())
                parent.erase(at.back());
            else
                parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
            break;
        case 6:
            if (parent.is_object()) {
                parent[at.back() + "x"] = doc[at];
                parent.erase(at.back());
            }
            break;
        case 7:
            if (parent.is_object()) {
                // The same key a second time, after the first.
                const std::string key = json(at.back()).dump();
                std::string out = doc.dump(1);
                const auto where = out.find(key + ": ");
                if (where != std::string::npos) out.insert(where, key + ": 0, ");
                return out;
            }
            parent.push_back(parent.back());
            break;
        case 8:
            if (doc[at].is_array() && !doc[at].empty()) {
                const json items = doc[at];
                for (int k = 0; k < 20; ++k)
                    for (const json& item : items)
                        doc[at].push_back(item);
            } else if (doc[at].is_object()) {
                doc[at]["unknownKey"] = 1;
            }
            break;
        default:
            doc[at] = json::array({doc[at]});
            break;
        }
        return doc.dump(1);
    }

    int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

private:
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    json OddValue(const json& old) {
        const double number = old.is_number() ? old.get<double>() : 1.0;
        const json choices[] = {0,
                                -1,
                                1,
                                0.5,
                                -0.5,
                                2147483647,
                                -2147483648LL,
                                4294967296LL,
                                json(18446744073709551615ULL),
                                1e9,
                                -1e9,
                                1e30,
                                1e39,
                                -1e39,
                                1e-39,
                                number * 10,
                                -number,
                                number + 1,
                                "text",
                                std::string(4096, 'x'),
                                true,
                                nullptr,
                                json::array(),
                                json::object()};
        return choices[Pick(static_cast<int>(std::size(choices)))];
    }

    std::mt19937 rng_;
};

// A game on one engine, from the persistent scene into the hole game, as the app runs it.
class GameRun {
public:
    GameRun(GameContent content, const std::string& dataDir) {
        SystemSetup systems = SystemSetup::Game(dataDir, true, false);
        systems.audio = false;
        InstallSystems(engine_, std::move(systems));
        InstallGame(engine_, std::move(content));
        engine_.scenes.BuildPersistent();
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine_.Frame(1.0 / 60.0);
    }
    Engine& engine() { return engine_; }

private:
    Engine engine_;
};

// Plays content that loaded: into the hole game on the mutated level, with the bot steering.
void Play(GameContent content, int level) {
    TempDir data;
    content.autoplay = true;
    content.isTest = true;
    content.idMapTest = level;
    GameRun game(std::move(content), data.str());
    game.Run(7.0);
    const json dump = game.engine().Dump();
    EXPECT_EQ(dump["game"]["state"], "SceneAttackHole") << dump.dump().substr(0, 400);
}

TEST(BadInputSweepTest, MutatedContentLoadsOrIsRefusedWithOneLineAndWhatLoadsPlays) {
    Log::SetEchoToStderr(false);
    const fs::path shipped = SourcePath("content/data");
    TempDir dir;
    fs::copy(shipped, dir.path(), fs::copy_options::recursive);
    const std::vector<std::string> tables = {"weights.json", "levels.json", "tuning.json", "game_data.json"};
    constexpr int kCases = 300, kPlayed = 12;
    int refused = 0, played = 0;
    double slowest = 0;
    const auto sweepStart = Clock::now();
    for (int i = 0; i < kCases; ++i) {
        Mutator mutator(1000 + i);
        // Half the cases change a table, half one of the maps.
        const int mapIndex = mutator.Pick(24);
        const std::string file =
            i % 2 ? tables[mutator.Pick(4)] : fmt::format("maps/level{:02}.json", mapIndex + 1);
        const std::string original = ReadText(shipped / file);
        WriteText(dir.path() / file, mutator.Mutate(original));
        std::string error;
        const auto start = Clock::now();
        std::optional<GameContent> content = ContentLoader::Load(dir.str(), error);
        const double took = SecondsSince(start);
        slowest = std::max(slowest, took);
        EXPECT_LT(took, kCaseSeconds) << "case " << i << " (" << file << ")";
        if (!content) {
            ++refused;
            EXPECT_EQ(error.rfind("content error: ", 0), 0u) << "case " << i << ": " << error.substr(0, 300);
            EXPECT_EQ(error.find('\n'), std::string::npos) << "case " << i;
            EXPECT_LT(error.size(), 600u) << "case " << i;
        } else if (played < kPlayed && error.empty()) {
            ++played;
            SCOPED_TRACE(fmt::format("case {} ({}) plays", i, file));
            const auto playStart = Clock::now();
            Play(std::move(*content), i % 2 ? 0 : mapIndex);
            EXPECT_LT(SecondsSince(playStart), kCaseSeconds) << "case " << i;
        }
        WriteText(dir.path() / file, original);
    }
    EXPECT_GT(refused, kCases / 3) << "most changes break a rule";
    EXPECT_GT(played, 3) << "some changes stay within the rules";
    std::printf(
        "content sweep: %d mutations, %d refused, %d of the others played; slowest load %.3f s; %.1f s "
        "in all\n",
        kCases, refused, played, slowest, SecondsSince(sweepStart));
}

// A profile as a player some way in leaves it.
json PlayedProfile() {
    return json::parse(R"({"format": 1,
        "int": {"CountPlayGame": 12, "TutorialStep": 3, "LevelTimer": 3, "LevelSize": 2, "LevelPower": 4,
                "LevelCurrent": 6, "Attempt": 2, "IdLanguage": 0},
        "float": {"Music": 1.0, "Sound": 0.0, "Vibration": 1.0},
        "string": {"Money": "1520.5", "Gem": "3", "TimeExit": "2026-05-01 10:30:00"}})");
}

TEST(BadInputSweepTest, EveryMutatedProfileStartsTheGameAndPlaysOn) {
    Log::SetEchoToStderr(false);
    const GameContent* shipped = ShippedContent();
    ASSERT_TRUE(shipped) << ShippedContentError();
    constexpr int kCases = 120;
    double slowest = 0;
    const auto sweepStart = Clock::now();
    for (int i = 0; i < kCases; ++i) {
        Mutator mutator(5000 + i);
        TempDir data;
        WriteText(data.File("prefs.json"), mutator.Mutate(PlayedProfile().dump(1)));
        const auto start = Clock::now();
        {
            GameContent content = *shipped;
            content.autoplay = true;
            GameRun game(std::move(content), data.str());
            game.Run(6.0);
            const json dump = game.engine().Dump();
            EXPECT_EQ(dump["game"]["state"], "SceneAttackHole") << "case " << i;
            const int size = dump["game"]["run"]["LevelSize"];
            EXPECT_GE(size, 0) << "case " << i;
            EXPECT_LT(size, static_cast<int>(shipped->DataWeight.size())) << "case " << i;
            EXPECT_GE(PlayerPrefSave::CountPlayGame(), 1) << "case " << i;
            const float music = PlayerPrefSave::Music();
            EXPECT_TRUE(music >= 0 && music <= 1) << "case " << i;
        }
        const double took = SecondsSince(start);
        slowest = std::max(slowest, took);
        EXPECT_LT(took, kCaseSeconds) << "case " << i;
        // What the run saved loads without a complaint.
        LogCapture log;
        PrefStore again(data.str());
        EXPECT_EQ(log.ErrorCount(), 0) << "case " << i << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
    std::printf("profile sweep: %d mutations; slowest run %.3f s; %.1f s in all\n", kCases, slowest,
                SecondsSince(sweepStart));
}

} // namespace
} // namespace heft::test
