// The game killed with SIGKILL at random moments never loses its profile: after each kill the
// profile loads (no error line from the store, nor from the game's checks when the next run
// starts on it), and it is never older than the last completed save.
//
// The last completed save: PrefStore logs "preferences saving: <digest>" before a save writes
// and "preferences saved: <digest>" once its rename and folder sync are done, to heft.log,
// which is flushed line by line. After a kill, prefs.json's own digest must be that of the
// last "saved" line, or that of a "saving" line after it (the save being written at the kill,
// renamed before its "saved" line). Anything else is a lost save (the digest of an earlier
// save) or a file no save wrote, the failures this test looks for. Before a run's first save
// the file must be the one the killed run before it left.
//
// Each run plays (--autoplay). Each kill waits for a moment drawn at random: a time after
// start, 0 to 0.7 s (a headless run starts up in about 0.35 s, saves, shows the loading screen
// and plays the hole game's first level by about 0.42 s, then changes to the duel), its first
// save (its "saving" line, then 0 to 3 ms: into the write, its sync or the rename), a scene
// change (the "unload" line of the scene left, then 0 to 20 ms), or the answer of the ad
// network's load (then 0 to 50 ms); a moment that does not come within 8 s is reported as
// such and killed then. Every run continues on the profile the killed one left, as a player's
// phone would.
// HEFT_KILLS sets the number of kills (scripts/soak runs 1,000), HEFT_KILL_SEED the plans.

#include "engine/core/Log.h"
#include "engine/core/ProgressTicker.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Moment { Time, Save, Scene, Ad };
const char* MomentName(Moment m) {
    constexpr const char* names[] = {"time", "save", "scene change", "ad"};
    return names[static_cast<int>(m)];
}

struct Plan {
    Moment moment = Moment::Time;
    std::chrono::microseconds after{0}; // after the moment's line (or the start, for Time)
};

Plan DrawPlan(std::mt19937_64& random) {
    Plan plan;
    plan.moment = static_cast<Moment>(std::uniform_int_distribution<int>(0, 3)(random));
    const auto us = [&](int most) {
        return std::chrono::microseconds(std::uniform_int_distribution<int>(0, most)(random));
    };
    constexpr int kMostAfter[] = {700'000, 3'000, 20'000, 50'000}; // by Moment
    plan.after = us(kMostAfter[static_cast<int>(plan.moment)]);
    return plan;
}

// The run's script: a wait longer than any run lasts, which keeps a headless run going.
constexpr const char* kScript = R"({"cmd":"wait","seconds":100000})";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The complete lines of the run's log (a line cut by the kill is left out).
std::vector<std::string> LogLines(const fs::path& log) {
    const std::string text = ReadText(log);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string Digest(const std::string& text) {
    return fmt::format("{:016x}", heft::PrefStore::Digest(text));
}

// What the log showed of the moments, counted on the lines it holds.
struct LogView {
    int saves = 0; // "saving" lines
    bool scene = false, ad = false;
    std::vector<std::string> saved;  // the digests of the "saved" lines, in order
    std::string writing;             // the digest of a "saving" line after the last "saved" one
    std::vector<std::string> errors; // lines about the profile that say something went wrong

    explicit LogView(const std::vector<std::string>& lines) {
        constexpr std::string_view kSaving = "preferences saving: ", kSaved = "preferences saved: ";
        for (const std::string& line : lines) {
            if (line.starts_with(kSaving)) {
                ++saves;
                writing = line.substr(kSaving.size());
            } else if (line.starts_with(kSaved)) {
                saved.push_back(line.substr(kSaved.size()));
                writing.clear();
            }
            scene |= line.starts_with("unload ");
            ad |= line.starts_with("Rewarded ad loaded");
            // The store's and the game's checks of the file it loaded (ProfileCheck).
            if (line.starts_with("error: preferences") || line.starts_with("error: profile"))
                errors.push_back(line);
        }
    }
    bool Reached(const Plan& plan) const {
        switch (plan.moment) {
        case Moment::Time:
            return true;
        case Moment::Save:
            return saves > 0;
        case Moment::Scene:
            return scene;
        case Moment::Ad:
            return ad;
        }
        return true;
    }
};

pid_t StartGame(const std::string& dataDir, const std::string& script, std::uint64_t seed,
                const heft::test::SealedHome& home) {
    return heft::test::StartHeft({"--headless", "--autoplay", "--data-dir", dataDir, "--seed",
                                  std::to_string(seed), "--script", script},
                                 home);
}

struct Figures {
    int kills = 0, loads = 0, lost = 0, exitedEarly = 0;
    int lastSaved = 0, beingWritten = 0, beforeFirstSave = 0, temporariesLeft = 0;
    std::map<std::string, int> moments; // the moment each kill came at, by the plan's kind
    std::vector<std::string> failures;

    void Add(const Figures& o) {
        kills += o.kills, loads += o.loads, lost += o.lost, exitedEarly += o.exitedEarly;
        lastSaved += o.lastSaved, beingWritten += o.beingWritten;
        beforeFirstSave += o.beforeFirstSave, temporariesLeft += o.temporariesLeft;
        for (const auto& [k, n] : o.moments)
            moments[k] += n;
        failures.insert(failures.end(), o.failures.begin(), o.failures.end());
    }
};

// One data folder's runs, each killed at its plan's moment and its profile checked.
class KilledRuns {
public:
    KilledRuns(std::string dataDir, Figures& figures) : dir_(std::move(dataDir)), f_(figures) {}

    void KillOnce(const Plan& plan, std::mt19937_64& random) {
        const std::string script = (dir_ / "kill-script.jsonl").string();
        std::ofstream(script) << kScript << "\n";
        const pid_t game = StartGame(dir_.string(), script, random(), home_);
        const auto start = Clock::now();
        std::string moment = MomentName(plan.moment);
        if (plan.moment != Moment::Time) {
            while (!LogView(LogLines(dir_ / "heft.log")).Reached(plan)) {
                if (Clock::now() - start > std::chrono::seconds(8)) {
                    moment += " (not reached in 8 s)";
                    break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        std::this_thread::sleep_for(plan.after);
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        ++f_.kills;
        ++f_.moments[moment];
        const std::string where =
            fmt::format("kill {} in {} ({}, {} ms after start)", f_.kills, dir_.string(), moment,
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        if (!WIFSIGNALED(status)) {
            ++f_.exitedEarly;
            f_.failures.push_back(
                fmt::format("{}: the game had ended before the kill, status {}", where, status));
        }
        Check(LogView(LogLines(dir_ / "heft.log")), where);
    }

private:
    void Check(const LogView& log, const std::string& where) {
        for (const std::string& e : log.errors)
            f_.failures.push_back(where + ": the game logged " + e);
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.json.tmp-")) f_.temporariesLeft += temporaries_.insert(name).second;
        }
        const fs::path file = dir_ / "prefs.json";
        const std::string digest = fs::exists(file) ? Digest(ReadText(file)) : "none";
        // The file loads, with no error line from the store.
        if (digest != "none") {
            heft::LogCapture capture;
            const heft::PrefStore prefs(dir_.string());
            if (capture.ErrorCount() == 0)
                ++f_.loads;
            else
                f_.failures.push_back(where + ": the profile does not load: " + capture.Lines().front());
        }
        // Never older than the last completed save.
        if (!log.saved.empty() && digest == log.saved.back()) {
            ++f_.lastSaved;
        } else if (!log.writing.empty() && digest == log.writing) {
            ++f_.beingWritten;
        } else if (log.saved.empty() && digest == previous_) {
            ++f_.beforeFirstSave;
        } else {
            ++f_.lost;
            const bool earlier = std::find(log.saved.begin(), log.saved.end(), digest) != log.saved.end();
            f_.failures.push_back(fmt::format("{}: prefs.json ({}) is {}; the last completed save is {}",
                                              where, digest,
                                              earlier ? "an earlier save" : "no save of this run",
                                              log.saved.empty() ? previous_ : log.saved.back()));
        }
        previous_ = digest;
    }

    fs::path dir_;
    heft::test::SealedHome home_; // the runs' own home, as every test's runs have
    Figures& f_;
    std::string previous_ = "none";     // the file the last run left (none before the first)
    std::set<std::string> temporaries_; // left by killed saves, till a later start removes them
};

int KillsWanted() {
    const char* kills = std::getenv("HEFT_KILLS");
#ifdef HEFT_SANITIZE
    constexpr int kDefault = 16; // the sanitizer build starts slowly; the release suite kills 100
#else
    constexpr int kDefault = 100;
#endif
    return kills ? std::max(1, std::atoi(kills)) : kDefault;
}

TEST(KillTest, AKilledRunLeavesAProfileThatLoadsAndIsNeverOlderThanItsLastSave) {
    heft::Log::SetEchoToStderr(false);
    const int kills = KillsWanted();
    const char* seedText = std::getenv("HEFT_KILL_SEED");
    const std::uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : std::random_device{}();
    constexpr int kChains = 2; // runs on two data folders at once
    std::vector<Figures> figures(kChains);
    std::vector<std::unique_ptr<heft::test::TempDir>> dirs;
    std::vector<std::thread> chains;
    std::atomic<int> done{0};
    heft::ProgressTicker progress; // the first chain's: a line every few seconds of a long run (the soak)
    for (int c = 0; c < kChains; ++c) {
        dirs.push_back(std::make_unique<heft::test::TempDir>());
        chains.emplace_back([&, c] {
            std::mt19937_64 random(seed + static_cast<std::uint64_t>(c));
            KilledRuns runs(dirs[c]->str(), figures[c]);
            for (int k = c; k < kills; k += kChains) {
                runs.KillOnce(DrawPlan(random), random);
                ++done;
                if (c == 0 && progress.Due())
                    std::fprintf(stderr, "progress: %d of %d kills, %.0f s\n", done.load(), kills,
                                 progress.Elapsed());
            }
        });
    }
    for (std::thread& t : chains)
        t.join();
    Figures all;
    for (const Figures& f : figures)
        all.Add(f);

    std::string moments;
    for (const auto& [m, n] : all.moments)
        moments += fmt::format("{}{} {}", moments.empty() ? "" : ", ", n, m);
    std::printf(
        "kill test (HEFT_KILL_SEED=%llu): %d kills (%s); %d profiles loaded; the file was the last "
        "completed save %d times, the save being written %d times, the last run's file before any save "
        "%d times; %d temporaries left by killed saves; %d lost saves\n",
        static_cast<unsigned long long>(seed), all.kills, moments.c_str(), all.loads, all.lastSaved,
        all.beingWritten, all.beforeFirstSave, all.temporariesLeft, all.lost);
    EXPECT_EQ(all.kills, kills);
    EXPECT_EQ(all.lost, 0);
    EXPECT_EQ(all.exitedEarly, 0);
    EXPECT_GT(all.lastSaved, 0) << "no kill came after a completed save";
    for (const std::string& failure : all.failures.size() > 20
                                          ? std::vector(all.failures.begin(), all.failures.begin() + 20)
                                          : all.failures)
        ADD_FAILURE() << failure;
}

} // namespace
