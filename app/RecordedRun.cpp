/*
 * Writes launch settings of a run as key and value texts for a recording, and reads them back for
 * a replay. ReadReplay comes first: it loads the file, checks the build and moves the recorded
 * settings into AppOptions. ReplayLaunch then rebuilds the GameLaunch, passing each pair through
 * ReadOption, and SameContent compares digests once the content is loaded. Each failure is logged
 * here, and the caller only sees nullopt or false.
 */
#include "app/RecordedRun.h"

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/BuildId.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace {

// RecordedLaunch and ReadOption share these keys. A key that is written also needs a branch in
// ReadOption, or ReplayLaunch will call the recording corrupt.
constexpr const char* kAutoplay = "autoplay";
constexpr const char* kTestLevel = "test-level";
constexpr const char* kDuelPower = "duel-power";
constexpr const char* kBotAim = "bot-aim";
constexpr const char* kQuitAfterLevel = "quit-after-level";
constexpr const char* kInvariants = "invariants";
constexpr const char* kLevels = "levels";

const char* Flag(bool on) {
    return on ? "1" : "0";
}

// A whole number written as such, within [min, max].
std::optional<int> WholeIn(const std::string& text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports a number too large for an int as an error and stops at the first
    // character that does not fit, so "3000000000" and "7x" are both refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

// Reads one option into `launch`; what is wrong with it, or empty.
std::string ReadOption(const std::string& key, const std::string& value, GameLaunch& launch) {
    // Shared by the on/off options: "0" and "1" are stored, and anything else, such as "2", leaves
    // the target as it was and returns the message.
    const auto flag = [&](bool& out) {
        const std::optional<int> v = WholeIn(value, 0, 1);
        if (v) out = *v == 1;
        return v ? std::string() : "must be 0 or 1";
    };
    if (key == kAutoplay) return flag(launch.autoplay);
    if (key == kQuitAfterLevel) return flag(launch.quitAfterLevel);
    if (key == kInvariants) return flag(launch.checkInvariants);
    if (key == kTestLevel) {
        launch.testLevel = WholeIn(value, 0, INT32_MAX);
        return launch.testLevel ? "" : "must be a level's index";
    }
    if (key == kLevels) {
        const std::optional<int> levels = WholeIn(value, 0, 1'000'000);
        launch.levelsToPlay = levels.value_or(0);
        return levels ? "" : "must be a whole number from 0 to 1000000";
    }
    if (key == kBotAim) {
        // The aim travels as its enum number and Human is the upper bound, so an aim numbered
        // above Human would be refused on replay.
        const std::optional<int> aim = WholeIn(value, 0, static_cast<int>(SlapAim::Aim::Human));
        if (aim) launch.botAim = static_cast<SlapAim::Aim>(*aim);
        return aim ? "" : "must be an aim";
    }
    if (key == kDuelPower) {
        char* end = nullptr;
        const float power = std::strtof(value.c_str(), &end);
        // The test for an empty text is needed because strtof then leaves end on the terminator,
        // which would look like a number read to its end. "nan" and "inf" do parse and are stopped
        // by isfinite.
        const bool ok =
            !value.empty() && *end == '\0' && std::isfinite(power) && power >= 0 && power <= 1e12f;
        if (ok) launch.duelPower = power;
        return ok ? "" : "must be a total power from 0 to 10^12";
    }
    // An unknown key is an error and is not skipped, so a replay never goes on with a setting it
    // could not apply.
    return "is not an option of this game";
}

} // namespace

LaunchOptions RecordedLaunch(const GameLaunch& launch) {
    LaunchOptions options = {{kAutoplay, Flag(launch.autoplay)},
                             {kBotAim, std::to_string(static_cast<int>(launch.botAim))},
                             {kQuitAfterLevel, Flag(launch.quitAfterLevel)},
                             {kInvariants, Flag(launch.checkInvariants)},
                             {kLevels, std::to_string(launch.levelsToPlay)}};
    // The level and the power are written only when set. Their absence is what tells ReplayLaunch
    // to leave them unset, as no text stands for "none".
    if (launch.testLevel) options.emplace_back(kTestLevel, std::to_string(*launch.testLevel));
    // fmt writes the shortest digits that read back as the same float, so strtof in ReadOption
    // restores the exact power.
    if (launch.duelPower) options.emplace_back(kDuelPower, fmt::format("{}", *launch.duelPower));
    return options;
}

std::optional<heft::Recording> ReadReplay(AppOptions& options) {
    std::string error;
    std::optional<heft::Recording> recording = heft::Recording::ReadFile(options.replay, error);
    if (!recording) {
        heft::Log::Error("{}", error);
        return std::nullopt;
    }
    const heft::RecordingHeader& header = recording->header;
    if (header.buildId != heft::BuildId()) {
        heft::Log::Error("the recording {} was made by another build of the game (build {}; this one is {})",
                         heft::Excerpt(options.replay, 200), heft::Excerpt(header.buildId, 80),
                         heft::BuildId());
        return std::nullopt;
    }
    // Reached only when the file was read and the build matches, so a refused recording leaves the
    // options unchanged.
    options.AdoptRecording(header);
    return recording;
}

std::optional<GameLaunch> ReplayLaunch(const heft::Recording& recording, const AppOptions& options) {
    GameLaunch launch;
    // The content folder is not among the recorded options; it comes from the current command
    // line, and SameContent tells whether it holds what the recording was made with.
    launch.contentDir = options.contentDir;
    for (const auto& [key, value] : recording.header.launch) {
        // The first bad option ends the reading, and the half-filled launch is dropped.
        if (const std::string problem = ReadOption(key, value, launch); !problem.empty()) {
            heft::Log::Error("the recording {} is corrupt (its launch option \"{}\" {})",
                             heft::Excerpt(options.replay, 200), heft::Excerpt(key, 40), problem);
            return std::nullopt;
        }
    }
    // --invariants can add the check to a replay, but leaving it out does not switch off a check
    // that was recorded.
    launch.checkInvariants = launch.checkInvariants || options.invariants;
    return launch;
}

// Needs loaded content, as the digest is part of it. The path serves only to name the recording in
// the message.
bool SameContent(const heft::Recording& recording, const GameContent& content, const std::string& path) {
    if (recording.header.contentDigest == content.digest) return true;
    heft::Log::Error("the recording {} was made with other content (digest {:016x}; the content in {} is "
                     "{:016x})",
                     heft::Excerpt(path, 200), recording.header.contentDigest, content.dataDir,
                     content.digest);
    return false;
}
