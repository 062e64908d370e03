#pragma once
// The analytics back end: every event becomes one JSON line appended to `analytics.jsonl` in
// the data directory, in the order sent:
//
//   {"time":"2025-05-01T10:11:12.345Z","name":"BtnZoom","params":{"levelcurrent":3}}
//
// `time` is when the event was sent (UTC, milliseconds), `params` its one parameter. Plain JSON
// lines, so any log shipper or columnar store takes them as they are.
//
// Nothing here blocks a frame on the disk: LogEvent adds the line to a buffer in memory, the
// end of the frame hands the buffer to the writer thread (WorkerThread; in the browser build
// the buffer is written there and then, to the page's in-memory file system), which appends
// and flushes it. Pausing and quitting wait for the writer, so the lines are on disk before a
// phone may end the app.
//
// Starting: the writer opens the file as the sink is made; the sink's first frame learns how
// that went (and says so in one error line when it could not: an unwritable directory, say).
// Dependency checks are answered in the next Update: Available once the file is open (or for
// a sink without a directory, which keeps its events in memory), Unavailable otherwise. A
// sink that cannot write goes on counting the events and drops them; the game plays on.

#include "engine/core/System.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/WorkerThread.h"

#include <atomic>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

namespace heft {

class AnalyticsSink : public System, public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // An empty directory keeps no file: events are counted and kept in memory only.
    explicit AnalyticsSink(std::string directory);
    ~AnalyticsSink() override;

    void CheckDependencies(std::function<void(AnalyticsStatus)> answer) override;
    const AnalyticsApp* DefaultApp() const override;
    void LogEvent(std::string_view name, std::string_view parameter, const AnalyticsValue& value) override;

    const std::string& filePath() const { return path_; }
    int sent() const { return sent_; }
    // The last event sent, as its line (null before the first).
    const nlohmann::ordered_json& last() const { return last_; }
    // Hands the buffered lines to the writer and waits until they are written.
    void Flush();

    void Update() override;
    void EndFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Dump(nlohmann::json& root) const override;

private:
    enum class State { Starting, Ready, Unavailable };
    void LearnStart();
    void HandOver();

    std::string path_;
    State state_ = State::Starting;
    AnalyticsApp app_;
    std::vector<std::function<void(AnalyticsStatus)>> checks_; // dependency checks to answer
    std::string buffer_;                                       // lines of this frame
    int sent_ = 0;
    nlohmann::ordered_json last_;
    bool writeFailureReported_ = false;

    // The writer's side: written by its jobs, read here only after WaitIdle.
    std::FILE* file_ = nullptr;
    std::string openError_;
    std::atomic<bool> writeFailed_{false};
    WorkerThread writer_; // last: it ends (finishing its jobs) before what they use goes
};

} // namespace heft
