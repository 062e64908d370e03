#pragma once
// A parsed automation script: JSON lines, one command each, run in order in game time.
//
//   {"cmd":"wait","seconds":2}                 game seconds ("realtime":true for real ones)
//   {"cmd":"tap","x":540,"y":1500}             canvas units, origin top-left, y down
//   {"cmd":"tap","target":"ButtonTimer"}       the centre of the shown control of that name
//   {"cmd":"down","x":..,"y":..} / "move" / "up"
//   {"cmd":"dump"}                             prints one JSON line of the game's state
//   {"cmd":"screenshot","path":"a.png"}
//   {"cmd":"network","online":false}           forces the reachability (true: a local network)
//   {"cmd":"ads","mode":"nofill"}              the local ad network's fill: fill, nofill, failopen
//   {"cmd":"quit"}
// Blank lines and lines starting with "#" or "//" are skipped.

#include "engine/core/Math.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace heft {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Dump, Screenshot, Network, Ads, Quit };
    Kind kind = Kind::Dump;
    int line = 0;
    double seconds = 0;
    bool realtime = false;
    Vec2 canvas{0.0f};  // tap/down/move/up by position
    std::string target; // tap by control name
    std::string path;   // screenshot
    bool online = true; // network
    std::string mode;   // ads
};

struct AutomationScript {
    // The largest script read (a file, a pipe or standard input): a million commands.
    static constexpr std::size_t kFileLimit = 64 * 1024 * 1024;

    std::vector<ScriptCommand> commands;

    // nullopt and `error` = "script line N: ..." when a line is malformed or unknown.
    static std::optional<AutomationScript> Parse(std::istream& in, std::string& error);
};

} // namespace heft
