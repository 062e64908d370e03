/*
 * Turns events into JSON lines and gets them to disk through writer jobs. LogEvent appends to
 * buffer_, HandOver moves the buffer into a job at the end of the frame, and Flush also waits for
 * that job. The file is opened, written and closed in jobs alone; the main thread looks at file_
 * just in LearnStart, after waiting for the writer. Update settles the state before it answers the
 * queued dependency checks.
 */
#include "engine/platform/AnalyticsSink.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fmt/format.h>

namespace heft {

namespace {
constexpr const char* kAppName = "heft";

// Now, in UTC with milliseconds: 2025-05-01T10:11:12.345Z.
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis);
}
} // namespace

AnalyticsSink::AnalyticsSink(std::string directory) {
    app_.name = kAppName;
    // An empty path_ marks a sink without a file: LearnStart calls it ready and HandOver drops its
    // lines.
    if (directory.empty()) return;
    path_ = directory + "/" + kFileName;
    writer_.Post([this] {
        file_ = std::fopen(path_.c_str(), "a");
        if (!file_) openError_ = std::strerror(errno);
    });
}

AnalyticsSink::~AnalyticsSink() {
    // The last lines are queued before the job that closes the file.
    HandOver();
    writer_.Post([this] {
        if (file_) std::fclose(file_);
        file_ = nullptr;
    });
}

void AnalyticsSink::CheckDependencies(std::function<void(AnalyticsStatus)> answer) {
    checks_.push_back(std::move(answer));
}

const AnalyticsApp* AnalyticsSink::DefaultApp() const {
    return state_ == State::Ready ? &app_ : nullptr;
}

void AnalyticsSink::LogEvent(std::string_view name, std::string_view parameter, const AnalyticsValue& value) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["name"] = name;
    // The type held decides the JSON: a text is written in quotes, a whole number bare.
    std::visit([&](const auto& v) { line["params"][std::string(parameter)] = v; }, value);
    buffer_ += line.dump();
    buffer_ += '\n';
    last_ = std::move(line);
    ++sent_;
}

void AnalyticsSink::LearnStart() {
    if (state_ != State::Starting) return;
    writer_.WaitIdle(); // the file was opened on the writer as the sink was made
    if (path_.empty() || file_) {
        state_ = State::Ready;
        return;
    }
    state_ = State::Unavailable;
    Log::Error("analytics: cannot write {} ({}); events are counted and not kept", path_, openError_);
}

void AnalyticsSink::Update() {
    LearnStart();
    if (writeFailed_ && !writeFailureReported_) {
        // writeFailed_ is not reset, so without this flag the error would be logged every frame.
        writeFailureReported_ = true;
        Log::Error("analytics: writing {} failed; later events may be lost", path_);
    }
    if (checks_.empty()) return;
    // LearnStart has just run, so the state can no longer be Starting here.
    const AnalyticsStatus status =
        state_ == State::Ready ? AnalyticsStatus::Available : AnalyticsStatus::Unavailable;
    std::vector<std::function<void(AnalyticsStatus)>> answering;
    answering.swap(checks_); // an answer may ask again: that one waits for the next frame
    for (const auto& answer : answering)
        if (answer) answer(status);
}

void AnalyticsSink::HandOver() {
    if (buffer_.empty()) return;
    // Lines sent while still Starting are posted: the job that opens the file is queued ahead of
    // them, and theirs checks file_ itself.
    if (path_.empty() || state_ == State::Unavailable) {
        buffer_.clear();
        return;
    }
    writer_.Post([this, lines = std::move(buffer_)] {
        if (!file_) return;
        const bool ok =
            std::fwrite(lines.data(), 1, lines.size(), file_) == lines.size() && std::fflush(file_) == 0;
        if (!ok) writeFailed_ = true;
    });
    // A moved-from string has an unspecified value, so it is emptied before the next event is
    // appended.
    buffer_.clear();
}

void AnalyticsSink::Flush() {
    HandOver();
    writer_.WaitIdle();
}

void AnalyticsSink::EndFrame() {
    HandOver();
}

void AnalyticsSink::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void AnalyticsSink::OnApplicationQuit() {
    Flush();
}

void AnalyticsSink::Dump(nlohmann::json& root) const {
    static constexpr const char* kStates[] = {"starting", "ready", "unavailable"};
    nlohmann::json& analytics = root["analytics"];
    analytics["state"] = kStates[static_cast<int>(state_)];
    analytics["sent"] = sent_;
    analytics["last"] = last_;
    analytics["file"] = path_;
}

} // namespace heft
