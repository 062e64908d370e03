#pragma once
// What the game's command line has to do with recordings: the launch options a recording keeps
// (the game's, beside the engine's own header fields), and a replay's start: its recording read
// and checked against this build and content, and the command line taking its run from it.

#include "app/AppOptions.h"
#include "engine/platform/Recording.h"
#include "game/GameSetup.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

using LaunchOptions = std::vector<std::pair<std::string, std::string>>;

// The launch options that shape the game's run, by name, as a recording keeps them.
LaunchOptions RecordedLaunch(const GameLaunch& launch);

// Reads --replay's file and takes its run's settings into `options` (seed, clock, canvas, modes);
// nullopt after one line when it cannot be read or was made by another build (exit code 2).
std::optional<heft::Recording> ReadReplay(AppOptions& options);
// The replay's launch: the recorded one, in the content folder given to the replay (and with
// its invariants checked when --invariants asks); nullopt after one line when the recording's
// options are not the game's.
std::optional<GameLaunch> ReplayLaunch(const heft::Recording& recording, const AppOptions& options);
// False after one line when the recording was made with other content than `content`.
bool SameContent(const heft::Recording& recording, const GameContent& content, const std::string& path);
