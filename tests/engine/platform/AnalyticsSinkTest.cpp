// The analytics sink: one JSON line per event in analytics.jsonl (time, name, parameters),
// written after the frame by its writer and never inside the call; dependency answers on the
// main thread; and a sink that cannot write, which says so once and keeps the game going.

#include "engine/platform/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <fstream>
#include <regex>

namespace heft::test {
namespace {

// Drives an analytics sink with events and frames, then reads back the file it wrote, line by
// line, along with its counters, its dependency answers and the log. Events are logged first, a
// frame passes, and a flush comes before the file is read. The reader gives an empty list both for
// an empty file and for one that cannot be opened, so a test can ask before the sink has created
// anything. Each test has its own temporary folder, and one blocks that folder on purpose to see
// the sink run without a file.
std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsSinkTest : public EngineFixture {
protected:
    AnalyticsSink& Install(const std::string& directory) {
        return engine().AddSystem<AnalyticsSink>(directory);
    }
    TempDir dir;
};

TEST_F(AnalyticsSinkTest, EveryEventIsOneJsonLineOfTimeNameAndParameterWrittenAfterItsFrame) {
    AnalyticsSink& sink = Install(dir.str());
    Step();
    // The type of the value decides how it appears in JSON: a 64-bit integer becomes a bare
    // number, a string becomes a quoted one even when empty.
    sink.LogEvent("BtnZoom", "levelcurrent", std::int64_t{3});
    sink.LogEvent("Init_Beacon", "total_join", std::string());
    sink.LogEvent("Say \"hi\"\n", "levelcurrent", std::int64_t{-1}); // escaped, one line still
    EXPECT_TRUE(FileLines(sink.filePath()).empty()) << "nothing is written inside the call";
    Step();
    sink.Flush();
    const std::vector<std::string> lines = FileLines(dir.File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    const std::string expected[] = {R"("name":"BtnZoom","params":{"levelcurrent":3}})",
                                    R"("name":"Init_Beacon","params":{"total_join":""}})",
                                    R"("name":"Say \"hi\"\n","params":{"levelcurrent":-1}})"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // ordered_json keeps the keys as they stand in the text. The plain json type sorts them,
        // which would put name first and hide the order in the file.
        const auto line = nlohmann::ordered_json::parse(lines[i]);
        ASSERT_EQ(line.size(), 3u);
        EXPECT_EQ(line.begin().key(), "time") << "time first, then name and params";
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utc));
        // The time differs on every run, so the text is compared from the name onwards. The search
        // finds the comma before the name and the + 1 skips it, leaving the rest of the line with
        // its closing brace.
        EXPECT_EQ(lines[i].substr(lines[i].find(",\"name\"") + 1), expected[i]);
    }
    EXPECT_EQ(sink.sent(), 3);
    // The last event is held as data, not as file text, so it has the real quotes and newline
    // where the line in the file has escapes.
    EXPECT_EQ(sink.last()["name"], "Say \"hi\"\n");

    // A later run appends to the same file.
    AnalyticsSink other(dir.str());
    // This sink is not a system of the engine, so no frame drives it and the flush alone must
    // bring its event to the file: 3 + 1 = 4 lines.
    other.LogEvent("WinSlap", "levelcurrent", std::int64_t{5});
    other.Flush();
    EXPECT_EQ(FileLines(dir.File("analytics.jsonl")).size(), 4u);
}

TEST_F(AnalyticsSinkTest, TheDependencyCheckIsAnsweredAvailableOnALaterUpdate) {
    AnalyticsSink& sink = Install(dir.str());
    // Captured by reference in the callback, so it has to outlive the frame that delivers the
    // answer. Comparing the whole vector later also shows that the answer came once.
    std::vector<AnalyticsStatus> answers;
    sink.CheckDependencies([&](AnalyticsStatus status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(sink.DefaultApp(), nullptr) << "not before its first frame";
    Step();
    EXPECT_EQ(answers, std::vector<AnalyticsStatus>{AnalyticsStatus::Available});
    ASSERT_NE(sink.DefaultApp(), nullptr);
    EXPECT_EQ(sink.DefaultApp()->name, "heft");
}

TEST_F(AnalyticsSinkTest, ASinkThatCannotWriteSaysSoOnceAnswersUnavailableAndKeepsCounting) {
    // The temporary stream closes at the end of this statement and leaves an ordinary file. A path
    // below it can't be created, whatever rights the test runs with.
    std::ofstream(dir.File("a-file")) << "not a folder";
    // Has to exist before the sink is installed, or an error logged during installation would go
    // uncounted.
    const LogCapture log;
    AnalyticsSink& sink = Install(dir.File("a-file/analytics")); // no folder can be made there
    std::vector<AnalyticsStatus> answers;
    sink.CheckDependencies([&](AnalyticsStatus status) { answers.push_back(status); });
    sink.LogEvent("StartLevel", "levelcurrent", std::int64_t{0});
    // One event before the loop and 30 in it make the 31 counted below. Spreading them over 30
    // frames gives the sink many chances to repeat its error, yet one is expected.
    for (int i = 0; i < 30; ++i) {
        sink.LogEvent("BtnZoom", "levelcurrent", std::int64_t{i});
        Step();
    }
    sink.Flush();
    EXPECT_EQ(answers, std::vector<AnalyticsStatus>{AnalyticsStatus::Unavailable});
    EXPECT_EQ(sink.DefaultApp(), nullptr);
    EXPECT_EQ(sink.sent(), 31) << "events are still taken";
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(
        log.CountStartingWith("analytics: cannot write " + dir.File("a-file/analytics/analytics.jsonl")), 1)
        << log.Lines().front();
    nlohmann::json dump;
    sink.Dump(dump);
    EXPECT_EQ(dump["analytics"]["state"], "unavailable");
}

} // namespace
} // namespace heft::test
