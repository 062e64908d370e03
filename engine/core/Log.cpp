/*
 * Sends each line to stderr and the sinks first, then to the log file if one is open. All of it
 * shares a single LogState, which also remembers whether the file was failing, so that trouble is
 * reported when it starts and when it ends, not on each line.
 */
#include "engine/core/Log.h"

#include "engine/core/PrintLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace heft {

namespace {
struct LogState {
    std::FILE* file = nullptr;
    std::string path;
    bool fileFailing = false; // the last write to the file failed (a full disk): said once
    bool echo = true;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    // Built on first use, so a line logged during static initialisation finds it ready.
    static LogState state;
    return state;
}

std::string Prefixed(LogLevel level, std::string_view line) {
    return fmt::format("{}{}", level == LogLevel::Error ? "error: " : "", line);
}

// The echo gets the "error: " prefix, while sinks get the bare line and the level apart. The loop
// walks the live list, so a sink must not add or remove sinks while it is called.
void ToEchoAndSinks(LogState& s, LogLevel level, std::string_view line) {
    if (s.echo) PrintLine(stderr, Prefixed(level, line));
    for (auto& [id, sink] : s.sinks)
        sink(level, line);
}

// One line when the file stops taking lines, one when it takes them again.
void ToFile(LogState& s, const std::string& text) {
    if (!s.file) return;
    const bool written = PrintLine(s.file, text);
    // Saved at once, before later calls can overwrite errno.
    const int cause = errno;
    // Goes on only when the state flips: a success while not failing, or a failure while already
    // failing, returns here.
    if (written == !s.fileFailing) return;
    // Set before either message goes out, so a line that comes back here finds the new state.
    s.fileFailing = !written;
    if (written) {
        Log::Info("the log file {} is written again", s.path);
        return;
    }
    // The stream's error flag stays set until cleared, even once the disk has room again.
    std::clearerr(s.file);
    // Leaves out the file, which has just failed to take a line.
    ToEchoAndSinks(s, LogLevel::Error,
                   fmt::format("cannot write the log file {}: {}; its lines are missing there until it can",
                               s.path, std::strerror(cause)));
}
} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    ToEchoAndSinks(s, level, line);
    ToFile(s, Prefixed(level, line));
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    // Empties an existing file. If the open fails, the null handle makes ToFile skip its lines,
    // while echo and sinks carry on.
    State().file = std::fopen(path.c_str(), "w");
    State().path = path;
    State().fileFailing = false;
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
    s.sinks.emplace_back(s.nextSink, std::move(sink));
    // Ids only count up and are not reused, so removing an old id cannot hit a newer sink.
    return s.nextSink++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it before the members
    // go.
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

// Lines are kept without the "error: " prefix, so a search must leave it out.
int LogCapture::CountStartingWith(std::string_view prefix) const {
    int n = 0;
    for (const auto& l : lines_)
        if (std::string_view(l).starts_with(prefix)) ++n;
    return n;
}

} // namespace heft
