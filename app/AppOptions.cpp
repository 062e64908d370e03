/*
 * Turns the command line into an AppOptions and then into the settings that start a run. Parse
 * binds the options to fields, with validators that return an empty string to accept a text and a
 * message to refuse it, and then rejects options that clash with --replay. ForApp, ForGame and
 * ForSystems read those fields without changing them, so they belong after Parse. For a replay,
 * AdoptRecording has to run in between, since it overwrites the seed, clock, canvas and network
 * fields that they copy out.
 */
#include "app/AppOptions.h"

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/render/RenderQuality.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <vector>

namespace {

// The text as a finite number, with nothing after it. CLI11's own range checks let nan through
// (every comparison with it is false) and inf passes "positive": a run on either hangs or ends
// at once.
std::optional<double> FiniteNumber(const std::string& text) {
    // strtod leaves end at the start of the text when it finds no number, and otherwise just
    // behind the last character it used.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Three refusals: nothing was read ("" or "abc"), something follows the number ("5x" stops at
    // the x), or the value is not finite. A text too large for a double, such as "1e999", comes
    // back as infinity and fails the last test.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A number that lies in [min, max] (min itself refused when `minOpen`).
CLI::Validator NumberIn(double min, double max, bool minOpen, const std::string& rule) {
    // The lambda copies the bounds and the rule, because CLI11 calls it during cli.parse, after
    // this function has returned.
    return CLI::Validator(
        [=](std::string& text) {
            const std::optional<double> value = FiniteNumber(text);
            // The optional is tested first, so it is never read when empty. With min 0 and minOpen
            // set, "0" is refused and "0.5" passes; max itself is accepted.
            const bool ok = value && (minOpen ? *value > min : *value >= min) && *value <= max;
            return ok ? std::string() : "must be " + rule;
        },
        "");
}

// A whole number in [min, max], also written with an exponent ("1e12", as --help states the
// bound): the text is rewritten as digits, which the integer option then reads.
CLI::Validator WholeNumberIn(double min, double max, const std::string& rule) {
    // This one edits its text, so it has to be attached with transform(): check() makes CLI11 drop
    // a validator's edits.
    return CLI::Validator(
        [=](std::string& text) {
            const std::optional<double> value = FiniteNumber(text);
            // A value equal to its own floor has no fraction, so "2.5" is refused while "2.0" and
            // "2e0" pass.
            if (!value || *value != std::floor(*value) || *value < min || *value > max)
                return "must be " + rule;
            // Written without exponent or decimals: "1e12" becomes "1000000000000". The bounds in
            // use end at 10^12, where a double still holds every whole number exactly, so no digit
            // changes.
            text = fmt::format("{:.0f}", *value);
            return std::string();
        },
        "");
}

// A whole number from 0 to 2^64 - 1, written as such: no sign, nothing after it, no wrap.
const CLI::Validator kUnsigned64(
    [](std::string& text) {
        // from_chars skips no blanks and takes no plus, nor a minus for an unsigned type. One past
        // the top, 18446744073709551616, is reported as out of range instead of becoming 0, and
        // "12x" is refused because reading stops before the end.
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, error] = std::from_chars(text.data(), end, value);
        return text.empty() || error != std::errc() || ptr != end
                   ? std::string("must be a whole number from 0 to 18446744073709551615")
                   : std::string();
    },
    "");

// An empty --data-dir would fall back to the player's own profile, and a file (or a path
// under one) can hold none: the run would play on without saving anything.
const CLI::Validator kFolderName(
    [](std::string& text) {
        if (text.empty()) return std::string("must name a folder");
        namespace fs = std::filesystem;
        std::error_code ec;
        // Walks up from the path to the first place that exists, and that place decides. For
        // /home/a/new/dir with only /home/a present, the walk passes dir and new and accepts if
        // /home/a is a folder, so a data folder need not exist yet.
        for (fs::path place = fs::absolute(text, ec); !place.empty(); place = place.parent_path()) {
            // With an error code, status does not throw. A path below a plain file counts as not
            // existing, so the walk climbs to the file itself and refuses it by name.
            const fs::file_status status = fs::status(place, ec);
            if (fs::exists(status))
                return fs::is_directory(status)
                           ? std::string()
                           : fmt::format("{} is not a folder", heft::Excerpt(place.string(), 80));
            // The parent of a root is the root again, so the path never becomes empty and the loop
            // would not end without this.
            if (place == place.root_path()) break;
        }
        return std::string();
    },
    "");

const CLI::Validator kScriptFile(
    [](std::string& text) {
        // Only a folder is refused here. "-" is let through before the disk is asked, and a path
        // that does not exist passes this check too.
        return text != "-" && std::filesystem::is_directory(text)
                   ? fmt::format("{} is a folder; name a file of commands, or - for stdin",
                                 heft::Excerpt(text, 80))
                   : std::string();
    },
    "");

// A file the run's recording can be written to: not a folder, in a folder that exists.
const CLI::Validator kRecordFile(
    [](std::string& text) {
        namespace fs = std::filesystem;
        if (text.empty() || fs::is_directory(text))
            return std::string("must name a file to write the recording to");
        // A bare name such as "run.rec" has an empty parent and is taken relative to the current
        // folder, so only a folder that is written out has to exist.
        const fs::path folder = fs::path(text).parent_path();
        return folder.empty() || fs::is_directory(folder)
                   ? std::string()
                   : fmt::format("must name a file in a folder that exists ({} does not)",
                                 heft::Excerpt(folder.string(), 80));
    },
    "");

// The options a replay takes from its recording, never from the command line.
constexpr const char* kRecordedOptions[] = {"--seed",    "--script",     "--autoplay",   "--ads",
                                            "--offline", "--test-level", "--duel-power", "--bot-aim",
                                            "--speed",   "--fixed-dt",   "--seconds",    "--chaos",
                                            "--levels",  "--window",     "--record"};

// Judges the text with the same WindowSize that ForApp later reads it with, so the two cannot
// disagree about what is a size.
const CLI::Validator kWindowSize(
    [](std::string& text) {
        return AppOptions::WindowSize(text)
                   ? std::string()
                   : fmt::format("must be WIDTHxHEIGHT in pixels, each from {} to {}", AppOptions::kMinWindow,
                                 AppOptions::kMaxWindow);
    },
    "");

// What --quality takes: "auto" and every level's name.
std::vector<std::string> QualityChoices() {
    std::vector<std::string> names{"auto"};
    // The names come from the RenderQuality table itself, so a level added there is accepted by
    // --quality without a change here.
    for (int i = 0; i < heft::RenderQuality::kLevelCount; ++i)
        names.emplace_back(heft::RenderQuality::Level(i).name);
    return names;
}

#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true; // the page asks for a recording (?record=1), or keeps none
#else
constexpr bool kBrowser = false;
#endif

} // namespace

// Splits at the first x and reads both sides by the same rule. "540x960" gives 540 and 960; "540x"
// fails on its empty height, and "540x960x2" fails because reading the height stops at the second
// x.
std::optional<std::pair<int, int>> AppOptions::WindowSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto whole = [](const char* begin, const char* end) -> std::optional<int> {
        int value = 0;
        const auto [ptr, error] = std::from_chars(begin, end, value);
        if (begin == end || error != std::errc() || ptr != end) return std::nullopt;
        // Both bounds belong to the range: 64 and 8192 pass, 63 and 8193 do not.
        if (value < kMinWindow || value > kMaxWindow) return std::nullopt;
        return value;
    };
    const auto width = whole(text.data(), text.data() + x);
    const auto height = whole(text.data() + x + 1, text.data() + text.size());
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

// The options are bound to the fields by reference, so one that is left out keeps the default
// given in the struct. The validators run inside cli.parse, which throws when one refuses; the
// clash with --replay spans many options and is checked by hand afterwards. Use the fields only
// after a nullopt, since a refused command line may have filled some of them.
std::optional<int> AppOptions::Parse(int argc, char** argv) {
    CLI::App cli{"Heft: train a strongman in the hole game, then win the slap duel."};
    cli.add_flag("--headless", headless,
                 "Run without a window or sound, on a fixed time step, as fast as possible");
    cli.add_option("--data-dir", dataDir, "Where the profile, log and analytics go")->check(kFolderName);
    cli.add_option("--content", contentDir, "Folder of the game's content (tables, levels, maps, tuning)");
    cli.add_option("--seed", seed, "Seed of the random generator")->check(kUnsigned64);
    cli.add_option("--script", script, "Run JSON-lines automation commands from FILE (- for stdin)")
        ->check(kScriptFile);
    // Kept in a variable because --bot-unaided and --levels name it in needs(): either of them
    // without --autoplay is a parse error.
    CLI::Option* autoplayOption = cli.add_flag("--autoplay", autoplay, "Let a bot play");
    cli.add_option("--ads", ads, "Ad network behaviour")
        ->check(CLI::IsMember({"fill", "nofill", "failopen"}));
    cli.add_flag("--offline", offline, "Behave as if the device had no network");
    // Kept for --duel-power, which makes sense only inside a chosen level and is refused without
    // this option.
    CLI::Option* testLevelOption =
        cli.add_option("--test-level", testLevel, "Play this level (index into the level list)")
            ->check(CLI::NonNegativeNumber);
    cli.add_option("--duel-power", duelPower,
                   "Skip the hole game: enter the test level's duel with this total power")
        ->check(NumberIn(0, 1e12, false, "a number from 0 to 1000000000000"))
        ->needs(testLevelOption);
    cli.add_option("--bot-aim", botAim, "Where the bot taps the duel's power bar")
        ->check(CLI::IsMember({"green", "yellow", "red", "human"}));
    cli.add_flag("--bot-unaided", botUnaided,
                 "With --autoplay: the bot buys no upgrade and takes no boost or revive (the tutorial's "
                 "presses still buy theirs)")
        ->needs(autoplayOption);
    // The lower bound is open, so a speed of 0, at which game time would stand still, is refused.
    cli.add_option("--speed", speed, "Windowed: run the game this many times faster than real time")
        ->check(NumberIn(0, 1e6, true, "a number greater than 0 and at most 1000000"));
    cli.add_option("--fixed-dt", fixedDt, "Headless: seconds of each frame step")
        ->check(NumberIn(0.0001, 0.1, false, "a number from 0.0001 to 0.1"));
    cli.add_option("--seconds", seconds, "Quit after this many seconds of game time")
        ->check(NumberIn(0, 1e9, false, "a number of seconds from 0 to 1000000000"));
    CLI::Option* benchOption =
        cli.add_option("--bench", bench, "Run a benchmark and print its figures as JSON");
    cli.add_option("--weights", weights, "The hole-stress benchmark: weights on its map (default 5000)")
        ->check(NumberIn(1, 1e6, false, "a whole number from 1 to 1000000"))
        ->needs(benchOption);
    cli.add_option("--dump-audio", dumpAudio, "Write every sound clip as a WAV file into DIR and exit");
    cli.add_flag(
        "--invariants", invariants,
        "Check the run's invariants every frame; the first broken one ends the run with exit code 5");
    // Attached with transform so that the rewritten digits reach the integer field: "1e3" arrives
    // as 1000. Zero is refused, so the field holds 0 only when the option is absent.
    cli.add_option("--chaos", chaos, "Send N random taps, presses, drags and releases, then end the run")
        ->transform(WholeNumberIn(1, 1e12, "a whole number from 1 to 1000000000000"));
    cli.add_option("--levels", levels, "With --autoplay: end the run after N level plays, with a dump")
        ->transform(WholeNumberIn(1, 1e6, "a whole number from 1 to 1000000"))
        ->needs(autoplayOption);
    cli.add_option("--window", window,
                   "The window's size in pixels, WIDTHxHEIGHT (default 540x960); headless, the screen's "
                   "(default 1080x1920)")
        ->check(kWindowSize);
    cli.add_option("--record", record,
                   "Write the run's recording to FILE at its end (--replay plays it again)")
        ->check(kRecordFile);
    cli.add_option("--replay", replay, "Play the run recorded in FILE again, frame for frame, to its end")
        ->check(CLI::ExistingFile);
    cli.add_option("--quality", quality,
                   "Pin how finely the 3D view is drawn (default: the RenderQuality preference, else auto)")
        ->check(CLI::IsMember(QualityChoices()));
    cli.add_flag("--first-frame", firstFrame,
                 "Print \"first frame\" once the first frame is shown, and quit (--bench startup's probe)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help by throwing as well, with exit code 0; cli.exit prints the help
        // text and hands that 0 back.
        if (e.get_exit_code() == 0) return cli.exit(e); // --help
        // One line, and what it quotes cut: a bad command line is refused, not echoed.
        heft::Log::Error("command line: {} (heft --help lists the options)", heft::Excerpt(e.what(), 200));
        // Any other parse error leaves with 2, whatever number CLI11 gives that kind of error.
        return 2;
    }
    // The test is whether an option was given, not its value, so even --seed 1, the default, is
    // refused beside --replay. Options outside the list, such as --headless, --content,
    // --invariants and --quality, may go with it. Each listed name must be registered above,
    // because cli.count throws for an unknown one.
    for (const char* name : kRecordedOptions)
        if (!replay.empty() && cli.count(name) > 0) {
            heft::Log::Error(
                "command line: --replay plays the run as it was recorded; {} cannot be given with it", name);
            return 2;
        }
    return std::nullopt;
}

// Call this after Parse and before ForApp and ForSystems. It replaces the defaults that are left
// in these fields, as Parse refuses their options together with --replay.
void AppOptions::AdoptRecording(const heft::RecordingHeader& header) {
    seed = header.seed;
    fixedDt = header.fixedDt;
    speed = header.speed;
    // Goes back into the WIDTHxHEIGHT text form, 1080 and 1920 giving "1080x1920", because ForApp
    // takes the size from that text.
    window = fmt::format("{}x{}", header.canvasWidth, header.canvasHeight);
    // The field holds the command line's word for the mode, so the recorded value is turned into
    // its name here and back into an AdFill in ForSystems.
    ads = heft::AdFillName(header.adFill);
    offline = header.offline;
}

heft::AppSettings AppOptions::ForApp() const {
    heft::AppSettings settings;
    settings.headless = headless;
    settings.dataDir = dataDir;
    settings.seed = seed;
    settings.script = script;
    settings.speed = speed;
    settings.fixedDt = fixedDt;
    settings.seconds = seconds;
    settings.endWithScript = !autoplay;
    settings.dumpAtExit = autoplay;
    // ExitGame would end the run; the replay, aimed at as often as the other controls, would
    // start the level over every few seconds and keep the run on its first level.
    settings.chaos = {chaos, seed, {"ExitGame"}, {"ButtonRePlay"}};
    const auto [width, height] = WindowSize(window).value_or(std::pair{540, 960}); // Parse checked it
    settings.windowWidth = width;
    settings.windowHeight = height;
    settings.recordPath = record;
    // A replay never sets this. For other runs --invariants sets it in every mode; without that
    // flag it is set for a desktop run with a window, and not for a headless or browser run.
    settings.recordAlways = replay.empty() && (invariants || (!headless && !kBrowser));
    settings.firstFrameProbe = firstFrame;
    if (!window.empty()) {
        settings.headlessWidth = width;
        settings.headlessHeight = height;
    }
    return settings;
}

GameLaunch AppOptions::ForGame() const {
    GameLaunch launch;
    launch.contentDir = contentDir;
    launch.autoplay = autoplay;
    launch.testLevel = testLevel;
    launch.duelPower = duelPower;
    // Human is also what the field's default "human" stands for, so a name that cannot be read
    // ends in the default aim.
    launch.botAim = SlapAim::Parse(botAim).value_or(SlapAim::Aim::Human);
    launch.botUnaided = botUnaided;
    // All three are needed: --headless --autoplay --test-level 3 sets it, and leaving out any one
    // of them clears it.
    launch.quitAfterLevel = headless && autoplay && testLevel.has_value();
    launch.checkInvariants = invariants;
    launch.levelsToPlay = levels;
    return launch;
}

// The parameter hides the field of the same name. The field may be empty to mean the default
// folder, so callers pass the folder the app settled on, as RunScene does with app.dataDir().
SystemSetup AppOptions::ForSystems(const std::string& dataDir, bool withGl) const {
    SystemSetup setup = SystemSetup::Game(dataDir, headless, withGl);
    setup.adFill = heft::AdFillFromName(ads).value_or(heft::AdFill::Fill); // Parse allows only the three
    setup.offline = offline;
    setup.quality = quality;
    return setup;
}
