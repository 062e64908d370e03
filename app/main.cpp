// heft: the game. Parses the command line, checks the content, opens a window (or runs
// headless), installs the systems and the game, and runs the loop. Exit codes: 0 done, 1 no
// window, 2 bad command line, script or recording, 3 bad content, 4 the data directory is in use
// by another running copy, 5 a broken invariant (--invariants).

#include "app/AppOptions.h"
#include "app/BenchCommand.h"
#include "app/FramesBench.h"
#include "app/PacingBench.h"
#include "app/RecordedRun.h"
#include "app/StartupBench.h"
#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "game/GameSetup.h"
#include "game/audio/SoundBank.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (std::optional<int> exitCode = options.Parse(argc, argv)) return *exitCode;
    if (options.bench == "pacing") return RunPacingBench(options);
    if (options.bench == "startup") return RunStartupBench(options);
    if (options.bench == "frames") return RunFramesBench(options);
    if (!options.bench.empty()) return RunBenchCommand(options.bench, {.weights = options.weights});
    if (!options.dumpAudio.empty()) return SoundBank::WriteWavFolder(options.dumpAudio) ? 0 : 1;

    std::optional<heft::Recording> replay;
    if (!options.replay.empty() && !(replay = ReadReplay(options))) return 2;
    heft::App app(options.ForApp());
    if (app.dataDirInUse()) return 4;
    if (!app.LoadScript()) return 2;
    const std::optional<GameLaunch> launch = replay ? ReplayLaunch(*replay, options) : options.ForGame();
    if (!launch) return 2;
    std::optional<GameContent> content = LoadGameContent(*launch);
    if (!content) return 3;
    if (replay && !SameContent(*replay, *content, options.replay)) return 2;
    if (!CheckTestLevel(*content, *launch)) return 2;
    if (!options.headless && !app.OpenWindow()) return 1;
    // A replay keeps its profile and analytics in memory: the player's own files are never touched.
    InstallSystems(app.engine(), options.ForSystems(replay ? "" : app.dataDir(), app.hasWindow()));
    const std::uint64_t contentDigest = content->digest;
    InstallGame(app.engine(), std::move(*content));
    if (replay)
        app.Replay(std::move(*replay), options.replay);
    else
        app.Record(contentDigest, RecordedLaunch(*launch));
    return app.Run();
}
