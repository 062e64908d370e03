#pragma once
// The platform's analytics service, shaped as an analytics SDK offers it: check (and fix) its
// dependencies, answering a status on the main thread (0 is available); the default app
// instance once it is ready; named events with one parameter, a text or a whole number. The
// game finds it with engine().GetSystem<Analytics>(); AnalyticsSink is the back end.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace heft {

enum class AnalyticsStatus { Available = 0, Unavailable = 1 };

inline const char* AnalyticsStatusName(AnalyticsStatus status) {
    return status == AnalyticsStatus::Available ? "Available" : "Unavailable";
}

// The app instance the service reports for.
struct AnalyticsApp {
    std::string name;
};

using AnalyticsValue = std::variant<std::string, std::int64_t>;

class Analytics {
public:
    virtual ~Analytics() = default;

    // `answer` comes on the main thread, never inside this call.
    virtual void CheckDependencies(std::function<void(AnalyticsStatus)> answer) = 0;
    // Null until the service is ready (and for good when it cannot start).
    virtual const AnalyticsApp* DefaultApp() const = 0;
    // Sends one event; events sent before the service is ready, or when it cannot start, are
    // taken all the same (and counted).
    virtual void LogEvent(std::string_view name, std::string_view parameter, const AnalyticsValue& value) = 0;
};

} // namespace heft
