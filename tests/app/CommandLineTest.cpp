// The command line through the real binary: values a run cannot use are refused with exit code
// 2 and one line naming the option, before anything starts.

#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace heft::test {
namespace {

// Starts the game binary as a separate process through RunHeft and judges each run by its exit
// code, its error output and what it printed. The first test walks a table of refused options, the
// second makes one run with values at their limits, the third feeds a script through a named pipe
// and then names a device. Each test has its own temporary data folder, and both tests of refusals
// use this line count to hold the message to a single line.
int Lines(const std::string& text) {
    std::istringstream in(text);
    int n = 0;
    // A last line without a newline still counts, and empty text gives 0, so a silent refusal
    // fails a check for 1.
    for (std::string line; std::getline(in, line);)
        ++n;
    return n;
}

TEST(CommandLineTest, ValuesARunCannotUseAreRefusedWithOneLineAndExitCodeTwo) {
    TempDir data;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first run. It serves as a path that exists but is no folder, and as the parent of one that
    // cannot exist.
    std::ofstream(data.File("file")) << "a file, not a folder\n";
    const struct {
        std::vector<std::string> args;
        // Text to be found within the error output, not the whole of it: several rows give only a
        // part of the message.
        std::string line;
    } cases[] = {
        {{"--fixed-dt", "nan"}, "--fixed-dt: must be a number from 0.0001 to 0.1"},
        {{"--fixed-dt", "inf"}, "--fixed-dt: must be a number from 0.0001 to 0.1"},
        {{"--fixed-dt", "0.5"}, "--fixed-dt: must be a number from 0.0001 to 0.1"},
        {{"--seconds", "nan"}, "--seconds: must be a number of seconds from 0 to 1000000000"},
        {{"--seconds", "inf"}, "--seconds: must be a number of seconds from 0 to 1000000000"},
        {{"--seconds", "-1"}, "--seconds: must be a number of seconds from 0 to 1000000000"},
        {{"--speed", "nan"}, "--speed: must be a number greater than 0"},
        {{"--speed", "-inf"}, "--speed: must be a number greater than 0"},
        {{"--speed", "0"}, "--speed: must be a number greater than 0"},
        {{"--seed", "-1"}, "--seed: must be a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed: must be a whole number from 0 to 18446744073709551615"},
        {{"--seed", "7x"}, "--seed: must be a whole number"},
        {{"--data-dir", ""}, "--data-dir: must name a folder"},
        {{"--data-dir", data.File("file")}, "--data-dir: " + data.File("file") + " is not a folder"},
        {{"--data-dir", data.File("file") + "/sub"}, "--data-dir: " + data.File("file") + " is not a folder"},
        {{"--script", data.str()}, "is a folder; name a file of commands, or - for stdin"},
        {{"--test-level", "24"}, "--test-level 24: the content has 24 levels, 0 to 23"},
        {{"--duel-power", "10"}, "--duel-power requires --test-level"},
        {{"--test-level", "0", "--duel-power", "-1"},
         "--duel-power: must be a number from 0 to 1000000000000"},
        {{"--test-level", "0", "--duel-power", "nan"}, "--duel-power: must be a number from 0"},
        {{"--bot-aim", "blue"}, "--bot-aim: blue not in {green,yellow,red,human}"},
        {{"--bot-unaided"}, "--bot-unaided requires --autoplay"},
        {{"--chaos", "0"}, "--chaos: must be a whole number from 1 to 1000000000000"},
        {{"--chaos", "nan"}, "--chaos: must be a whole number from 1 to 1000000000000"},
        {{"--chaos", "2.5"}, "--chaos: must be a whole number from 1 to 1000000000000"},
        {{"--chaos", "1e13"}, "--chaos: must be a whole number from 1 to 1000000000000"},
        {{"--levels", "3"}, "--levels requires --autoplay"},
        {{"--autoplay", "--levels", "0"}, "--levels: must be a whole number from 1 to 1000000"},
        {{"--window", "1080"}, "--window: must be WIDTHxHEIGHT in pixels, each from 64 to 8192"},
        {{"--window", "1080x"}, "--window: must be WIDTHxHEIGHT"},
        {{"--window", "x1920"}, "--window: must be WIDTHxHEIGHT"},
        {{"--window", "1080x1920x2"}, "--window: must be WIDTHxHEIGHT"},
        {{"--window", "-1080x1920"}, "--window: must be WIDTHxHEIGHT"},
        {{"--window", "10x1920"}, "--window: must be WIDTHxHEIGHT"},
        {{"--window", "1080x99999999999"}, "--window: must be WIDTHxHEIGHT"},
        {{"--ads", std::string(100000, 'a')}, "... (100037 bytes)"}, // cut, not echoed whole
    };
    for (const auto& c : cases) {
        // A short run, so that a value accepted by mistake ends in a wrong exit code soon. The
        // rows for --seconds come after this one, so the option is then given twice and the bad
        // value must still be refused.
        std::vector<std::string> args{"--headless", "--seconds", "1"};
        // Rows that test --data-dir bring their own value; adding the good one as well would blur
        // which of the two was judged.
        if (c.args[0] != "--data-dir") args.insert(args.end(), {"--data-dir", data.str()});
        args.insert(args.end(), c.args.begin(), c.args.end());
        const HeftRun run = RunHeft(args);
        // Cut to 400 characters because the --ads row passes 100000 letters, which would flood the
        // log if they were echoed.
        EXPECT_EQ(run.exitCode, 2) << c.line << "\n" << run.err.substr(0, 400);
        EXPECT_EQ(Lines(run.err), 1) << run.err.substr(0, 400);
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err.substr(0, 400);
        // Nothing on standard output, not even a dump: the refusal came first.
        EXPECT_TRUE(run.out.empty());
    }
}

// The bounds --help states, as it states them (10^12 touches written 1e12).
TEST(CommandLineTest, TheLargestValuesEachOptionStatesAreAccepted) {
    TempDir data;
    // The seed is 2^64 - 1, one below the value refused above, and 23 is the last of 24 levels.
    // The window pairs the smallest width with the greatest height. The time stays at half a
    // second so that the run ends soon, and --levels needs --autoplay beside it.
    const HeftRun run = RunHeft({"--headless", "--data-dir", data.str(), "--seconds", "0.5", "--seed",
                                 "18446744073709551615", "--test-level", "23", "--window", "64x8192",
                                 "--chaos", "1e12", "--autoplay", "--levels", "1e6"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// A script is read from a file, from standard input or from a pipe another program writes
// (read to its end, as any program reads one), and from nothing else: a device never ends.
TEST(CommandLineTest, AScriptIsReadFromAFileOrAPipeAndADeviceIsRefused) {
    TempDir data;
    // Asserted, because without the pipe the writer below would create an ordinary file of that
    // name and the test would no longer cover pipes.
    ASSERT_EQ(mkfifo(data.File("script.fifo").c_str(), 0600), 0);
    // On its own thread, since opening a pipe for writing blocks until a reader opens it: done
    // here in line, the game would never be started. Closing the stream gives the reader its end
    // of file.
    std::thread writer([&] { std::ofstream(data.File("script.fifo")) << "{\"cmd\":\"dump\"}\n"; });
    const HeftRun piped =
        RunHeft({"--headless", "--data-dir", data.str(), "--script", data.File("script.fifo")});
    writer.join();
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    // One command in the script, one dump out.
    EXPECT_EQ(piped.Dumps().size(), 1u);

    // This device opens and reads without an error, so the refusal has to come from the kind of
    // file it is.
    const HeftRun device = RunHeft({"--headless", "--data-dir", data.str(), "--script", "/dev/zero"});
    EXPECT_EQ(device.exitCode, 2);
    EXPECT_EQ(Lines(device.err), 1) << device.err;
    EXPECT_NE(device.err.find("cannot read the script /dev/zero: is a character device, not a regular file"),
              std::string::npos)
        << device.err;
}

} // namespace
} // namespace heft::test
