/*
 * Sends each line to stderr, then the open file, then the sinks in the order they were added. All
 * of them live in one process-wide state, which LogCapture joins through a sink for as long as it
 * exists.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace heft {

namespace {
struct LogState {
    std::FILE* file = nullptr;
    bool echo = true;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    // Built on first use, so logging also works from other static initialisers.
    static LogState state;
    return state;
}
} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (s.echo) fmt::print(stderr, "{}{}\n", prefix, line);
    if (s.file) {
        fmt::print(s.file, "{}{}\n", prefix, line);
        // Flushed per line, so an error logged just before an abort still reaches the file.
        std::fflush(s.file);
    }
    // A sink must not add or remove sinks while it runs, since that changes the vector being
    // walked.
    for (auto& [id, sink] : s.sinks)
        sink(level, line);
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    State().file = std::fopen(path.c_str(), "w");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids only count up, so a removed sink's id is not handed out again.
    s.sinks.emplace_back(s.nextSink, std::move(sink));
    return s.nextSink++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel level, std::string_view line) {
        lines_.emplace_back(line);
        if (level == LogLevel::Error) ++errors_;
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::CountStartingWith(std::string_view prefix) const {
    int n = 0;
    for (const auto& l : lines_)
        if (std::string_view(l).starts_with(prefix)) ++n;
    return n;
}

} // namespace heft
