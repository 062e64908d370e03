// The log file: every line lands in it whole, and a file that stops taking lines (a full disk)
// is said once, on stderr and to the sinks, instead of losing lines without a word.

#include "engine/core/Log.h"

#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace heft::test {
namespace {

// The log file is the process's: each test closes what it opened.
struct LogFile {
    explicit LogFile(const std::string& path) { opened = Log::OpenFile(path); }
    ~LogFile() { Log::CloseFile(); }
    bool opened;
};

TEST(LogTest, LinesLandInTheFileWholeWithTheirPrefix) {
    TempDir dir;
    {
        LogFile file(dir.File("heft.log"));
        ASSERT_TRUE(file.opened);
        Log::Info("first {}", 1);
        Log::Error("second");
    }
    std::ifstream in(dir.File("heft.log"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "first 1\nerror: second\n");
}

TEST(LogTest, AFileOnAFullDiskIsSaidOnceAndTheLinesStillReachTheSinks) {
    LogCapture log;
    LogFile file("/dev/full");
    ASSERT_TRUE(file.opened);
    for (int i = 0; i < 3; ++i)
        Log::Info("line {}", i);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("cannot write the log file /dev/full: No space left on device"));
    EXPECT_EQ(log.CountStartingWith("line "), 3);
}

} // namespace
} // namespace heft::test
