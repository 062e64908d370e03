/*
 * Reads JSON lines into a list of commands and checks the fields each one uses, so that mistakes
 * show before the script runs. Parse takes the text line by line, KindOf turns the "cmd" name into
 * a kind, and ReadFields fills the fields of that kind. Problems travel back as text, with an
 * empty string for success, and Parse puts the line number in front. The first problem ends the
 * parse, so the caller gets the whole script or none of it.
 */
#include "engine/platform/AutomationScript.h"

#include "engine/core/TextExcerpt.h"
#include "engine/platform/LocalAdNetwork.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace heft {

namespace {

using Kind = ScriptCommand::Kind;

constexpr double kCanvasLimit = 1e6;  // canvas units; the canvas is 1080 x 1920
constexpr double kSecondsLimit = 1e9; // as --seconds

std::optional<Kind> KindOf(const std::string& name) {
    static const std::pair<const char*, Kind> kinds[] = {{"wait", Kind::Wait},
                                                         {"tap", Kind::Tap},
                                                         {"down", Kind::Down},
                                                         {"move", Kind::Move},
                                                         {"up", Kind::Up},
                                                         {"dump", Kind::Dump},
                                                         {"screenshot", Kind::Screenshot},
                                                         {"network", Kind::Network},
                                                         {"ads", Kind::Ads},
                                                         {"quit", Kind::Quit}};
    for (const auto& [n, k] : kinds)
        if (name == n) return k;
    return std::nullopt;
}

// Reads the command's fields; an empty string when they are fine, else what is wrong.
std::string ReadFields(const nlohmann::json& j, ScriptCommand& c) {
    // A number within `limit` either way: canvas points become floats, and a double beyond
    // the float range does not convert.
    const auto number = [&](const char* key, double& out, double limit) -> std::string {
        // Asked first because operator[] on a const JSON object must not be given a missing key.
        if (!j.contains(key)) return fmt::format("\"{}\" is missing", key);
        if (!j[key].is_number()) return fmt::format("\"{}\" must be a number", key);
        out = j[key].get<double>();
        // Written as a negated <= so that a NaN would be refused as well. The limit itself passes:
        // 1000000 is a valid x, 1000001 is not.
        if (!(std::fabs(out) <= limit))
            return fmt::format("\"{}\" must be from -{} to {}", key, limit, limit);
        return {};
    };
    const auto point = [&]() -> std::string {
        double x = 0, y = 0;
        if (auto e = number("x", x, kCanvasLimit); !e.empty()) return e;
        if (auto e = number("y", y, kCanvasLimit); !e.empty()) return e;
        c.canvas = Vec2(float(x), float(y));
        return {};
    };
    switch (c.kind) {
    case Kind::Wait: {
        if (auto e = number("seconds", c.seconds, kSecondsLimit); !e.empty()) return e;
        // The limit is symmetric, so -1 gets past number() and needs this check.
        if (c.seconds < 0) return "\"seconds\" must not be negative";
        if (j.contains("realtime")) {
            if (!j["realtime"].is_boolean()) return "\"realtime\" must be true or false";
            c.realtime = j["realtime"].get<bool>();
        }
        return {};
    }
    case Kind::Tap:
        // A target wins over a position: x and y beside it are neither read nor checked.
        if (j.contains("target")) {
            if (!j["target"].is_string() || j["target"].get<std::string>().empty())
                return "\"target\" must be a control's name";
            c.target = j["target"].get<std::string>();
            return {};
        }
        return point();
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        return point();
    case Kind::Screenshot:
        if (!j.contains("path") || !j["path"].is_string() || j["path"].get<std::string>().empty())
            return "\"path\" must name the PNG file to write";
        c.path = j["path"].get<std::string>();
        return {};
    case Kind::Network:
        if (!j.contains("online") || !j["online"].is_boolean()) return "\"online\" must be true or false";
        c.online = j["online"].get<bool>();
        return {};
    case Kind::Ads:
        // The order matters, since get<std::string>() throws on a value that is not a string.
        // AutomationDriver dereferences AdFillFromName's result for this mode, so an unknown name
        // has to be stopped here.
        if (!j.contains("mode") || !j["mode"].is_string() || !AdFillFromName(j["mode"].get<std::string>()))
            return "\"mode\" must be fill, nofill or failopen";
        c.mode = j["mode"].get<std::string>();
        return {};
    case Kind::Dump:
    case Kind::Quit:
        return {};
    }
    return {};
}

} // namespace

// Input with no commands gives an empty script, not an error.
std::optional<AutomationScript> AutomationScript::Parse(std::istream& in, std::string& error) {
    AutomationScript script;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // With the carriage return in the set, an empty line from a file with CRLF endings still
        // counts as blank.
        const auto first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#' || text.compare(first, 2, "//") == 0) continue;
        // The false turns exceptions off: bad text, including further text after the object's
        // closing brace, comes back as a discarded value.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            error = fmt::format("script line {}: not a JSON object: {}", line, Excerpt(text, 80));
            return std::nullopt;
        }
        if (!j.contains("cmd") || !j["cmd"].is_string()) {
            error = fmt::format("script line {}: \"cmd\" is missing", line);
            return std::nullopt;
        }
        const std::string name = j["cmd"].get<std::string>();
        const std::optional<Kind> kind = KindOf(name);
        if (!kind) {
            error = fmt::format("script line {}: unknown command \"{}\"", line, Excerpt(name, 40));
            return std::nullopt;
        }
        ScriptCommand c;
        // Set before ReadFields, which chooses the fields by c.kind.
        c.kind = *kind;
        c.line = line;
        if (std::string problem = ReadFields(j, c); !problem.empty()) {
            error = fmt::format("script line {}: {}: {}", line, name, problem);
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

} // namespace heft
