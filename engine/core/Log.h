#pragma once
// The engine's log: plain and error lines, written to stderr and to the log file in the data
// directory, and handed to any sinks (tests capture lines through a sink). Each line is written
// whole, in one write, and flushed. A log file that stops taking lines (a full disk) is said
// once on stderr and to the sinks, and once more when it takes them again.

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace heft {

enum class LogLevel { Plain, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Plain, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    static void Write(LogLevel level, std::string_view line);

    // Opens (truncates) the log file; lines before this go to stderr and sinks only.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Lines on stderr can be silenced (tests and benchmarks); the file and sinks still get them.
    static void SetEchoToStderr(bool echo);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    int ErrorCount() const { return errors_; }
    bool Contains(std::string_view text) const;
    int CountStartingWith(std::string_view prefix) const;

private:
    int id_;
    int errors_ = 0;
    std::vector<std::string> lines_;
};

} // namespace heft
