#pragma once
// The game's command line, parsed (see AppOptions::Parse and `heft --help`), and what it tells the
// app loop (AppSettings), the systems (SystemSetup) and the game (GameLaunch).
//
// heft [--headless] [--data-dir DIR] [--content DIR] [--seed N] [--script FILE|-]
//      [--autoplay] [--ads fill|nofill|failopen] [--offline] [--test-level N] [--speed X]
//      [--duel-power P] [--bot-aim AIM] [--fixed-dt S] [--seconds S] [--bench NAME]
//      [--weights N] [--dump-audio DIR] [--invariants] [--chaos N] [--levels N] [--window WxH]
//      [--record FILE] [--replay FILE] [--first-frame]
//      [--quality auto|msaa4|msaa2|msaa-off|scale75|scale50|ratio2]

#include "app/SystemTable.h"
#include "engine/platform/App.h"
#include "engine/platform/Recording.h"
#include "game/GameSetup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

struct AppOptions {
    bool headless = false;
    std::string dataDir;    // empty: $XDG_DATA_HOME/heft (or ~/.local/share/heft)
    std::string contentDir; // empty: the content folder found next to the binary or source
    std::uint64_t seed = 1;
    std::string script;             // file of JSON-lines commands, "-" for stdin, empty for none
    bool autoplay = false;          // a bot plays
    std::string ads = "fill";       // ad network behaviour: fill, nofill, failopen
    bool offline = false;           // network reachability forced off
    std::optional<int> testLevel;   // play this level (index into the level list)
    std::optional<float> duelPower; // with testLevel: start in that level's duel with this total power
    std::string botAim = "human";   // where the bot taps the duel's power bar (SlapAim)
    bool botUnaided = false;        // with autoplay: no upgrade bought, no boost, no revive
    float speed = 1.0f;             // windowed: game runs this many times faster than real time
    float fixedDt = 1.0f / 60.0f;   // headless frame step, seconds
    std::optional<double> seconds;  // quit after this many seconds of game time
    std::string bench;              // run this benchmark and print its figures
    int weights = 5000;             // the hole-stress benchmark's weights
    std::string dumpAudio;          // write every audio clip as WAV into this folder and exit
    bool invariants = false;        // check the run's invariants every frame (exit 5 when one breaks)
    std::int64_t chaos = 0;         // random touches to send; the run ends after them
    int levels = 0;                 // with autoplay: the run ends after this many level plays
    std::string window = "540x960"; // the window's size in pixels, WIDTHxHEIGHT
    std::string record;             // write the run's recording to this file at its end
    std::string replay;             // play the run recorded in this file again
    bool firstFrame = false;        // print "first frame" once the first frame is shown, and quit
    std::string quality;            // a render quality level's name or "auto"; empty: the preference

    // Parses argv; on --help or an error prints to stdout/stderr and returns the exit code to
    // leave with (0 for help, 2 for a bad command line); nullopt to go on.
    std::optional<int> Parse(int argc, char** argv);
    // The width and height of `--window`, pixels; nullopt unless both are whole numbers from
    // kMinWindow to kMaxWindow.
    static std::optional<std::pair<int, int>> WindowSize(const std::string& text);
    static constexpr int kMinWindow = 64, kMaxWindow = 8192;

    // A replay's settings from its recording: the seed, the clock, the canvas as the window's
    // size, the ad network's and the network's modes.
    void AdoptRecording(const heft::RecordingHeader& header);

    // The loop's settings: a bot's headless run goes on after its script and ends with a dump.
    heft::AppSettings ForApp() const;
    // The game's: the content, the bot, the level to play.
    GameLaunch ForGame() const;
    // Every system of a game run, keeping its files in `dataDir`; the renderer when `withGl`.
    SystemSetup ForSystems(const std::string& dataDir, bool withGl) const;
};
