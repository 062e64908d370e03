// The preference store: typed values with defaults, persistence, broken files moved aside, and
// a file that survives the process being killed at any moment.

#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace heft::test {
namespace {

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

int CountCorrupt(const TempDir& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        n += e.path().filename().string().starts_with("prefs.json.corrupt-");
    return n;
}

TEST(PrefStoreTest, ValuesKeepTheirTypeAcrossARestartAndOtherTypesReadAsDefaults) {
    TempDir dir;
    {
        PrefStore prefs(dir.str());
        EXPECT_EQ(prefs.GetInt("Attempt", 1), 1);
        prefs.SetInt("Attempt", 3);
        prefs.SetFloat("Music", 0.0f);
        prefs.SetString("Money", "1234.5");
        EXPECT_TRUE(prefs.dirty());
        prefs.EndFrame();
        EXPECT_FALSE(prefs.dirty());
    }
    PrefStore again(dir.str());
    EXPECT_EQ(again.GetInt("Attempt", 1), 3);
    EXPECT_EQ(again.GetFloat("Music", 1.0f), 0.0f);
    EXPECT_EQ(again.GetString("Money", "0"), "1234.5");
    EXPECT_EQ(again.GetInt("Money", 7), 7) << "a string key read as an int gives the default";
    again.DeleteKey("Attempt");
    EXPECT_FALSE(again.HasKey("Attempt"));
}

TEST(PrefStoreTest, ABrokenFileIsKeptAsideWithOneErrorAndTheStoreStartsEmpty) {
    const std::string broken[] = {"{\"int\":{\"Attempt\":", "garbage", "[1,2,3]", "{\"int\":5}", ""};
    for (const std::string& text : broken) {
        TempDir dir;
        WriteFile(dir.File("prefs.json"), text);
        LogCapture log;
        PrefStore prefs(dir.str());
        EXPECT_EQ(log.ErrorCount(), 1) << text;
        EXPECT_FALSE(prefs.HasKey("Attempt"));
        EXPECT_EQ(CountCorrupt(dir), 1) << text;
        EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.json")));
        prefs.SetInt("Attempt", 2);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(PrefStore(dir.str()).GetInt("Attempt"), 2);
    }
}

// A child process writes complete sets of values in a loop and is killed with SIGKILL at a
// random moment; every time, the file must load and hold one complete set.
TEST(PrefStoreTest, AKilledWriterNeverLeavesAnUnreadableOrMixedFile) {
    TempDir dir;
    Log::SetEchoToStderr(false);
    std::mt19937 rng(42);
    int lastSeen = -1;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefStore prefs(dir.str());
            for (int i = prefs.GetInt("a") + 1;; ++i) {
                prefs.SetInt("a", i);
                prefs.SetFloat("b", float(i));
                prefs.SetString("c", std::to_string(i));
                prefs.Save();
            }
        }
        usleep(std::uniform_int_distribution<int>(200, 8000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        LogCapture log;
        PrefStore prefs(dir.str());
        EXPECT_EQ(log.ErrorCount(), 0) << "round " << round;
        const int a = prefs.GetInt("a", -1);
        if (a >= 0) {
            EXPECT_EQ(prefs.GetFloat("b"), float(a)) << "round " << round;
            EXPECT_EQ(prefs.GetString("c"), std::to_string(a)) << "round " << round;
        }
        EXPECT_GE(a, lastSeen) << "values never go back";
        lastSeen = a;
    }
    EXPECT_GT(lastSeen, 0) << "the writers got some saves done";
    EXPECT_EQ(CountCorrupt(dir), 0);
}

} // namespace
} // namespace heft::test
