// heft: the game. Parses the command line, checks the content, opens a window (or runs
// headless) and runs the loop. Exit codes: 0 done, 1 no window, 2 bad command line or script,
// 3 bad content, 4 the data directory is in use by another running copy.

#include "app/BenchCommand.h"
#include "app/PacingBench.h"
#include "engine/audio/AudioSetup.h"
#include "engine/platform/App.h"
#include "engine/ui/Presentation.h"
#include "game/GameSetup.h"

int main(int argc, char** argv) {
    heft::AppOptions options;
    if (std::optional<int> exitCode = options.Parse(argc, argv)) return *exitCode;
    if (options.bench == "pacing") return RunPacingBench(options);
    if (!options.bench.empty()) return RunBenchCommand(options.bench);
    if (!options.dumpAudio.empty()) return heft::DumpClips(options.dumpAudio) ? 0 : 1;

    heft::App app(options);
    if (app.dataDirInUse()) return 4;
    if (!app.LoadScript()) return 2;
    std::optional<GameContent> content = LoadGameContent(options);
    if (!content) return 3;
    if (!CheckTestLevel(*content, options)) return 2;
    InstallGame(app.engine(), std::move(*content));
    if (!options.headless && !app.OpenWindow()) return 1;
    heft::InstallPresentation(app.engine(), app.hasWindow());
    heft::InstallAudio(app.engine(), options.headless);
    return app.Run();
}
