// The preference store: typed values with defaults, persistence, broken files moved aside, and
// a file that survives the process being killed at any moment.

#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"
#include "tests/support/NestedJson.h"
#include "tests/support/TempDir.h"

#include <cfloat>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace heft::test {
namespace {

// Runs preference stores on temporary folders and checks both the values they give and the files
// they leave behind. Opening a second store on the same folder stands for a restart, and
// hand-written files stand for damaged or foreign ones. A store reads its file while it is
// constructed, so a log capture has to exist before the store to see the loading errors. The last
// tests fork real processes that save at the same time or are killed while saving.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Matches by prefix, as the rest of the name varies; each match adds one.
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
        // Zero differs from the default of 1 used when reading it back, so a stored zero cannot be
        // mistaken for a missing key.
        prefs.SetFloat("Music", 0.0f);
        prefs.SetString("Money", "1234.5");
        EXPECT_TRUE(prefs.dirty());
        // Changes stay in memory until the frame ends; this is the write that the second store
        // reads.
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
    // Among these are JSON cut off midway, text that is no JSON, an array in place of an object,
    // and a section that is a number.
    const std::string broken[] = {"{\"int\":{\"Attempt\":", "garbage", "[1,2,3]", "{\"int\":5}", ""};
    for (const std::string& text : broken) {
        TempDir dir;
        WriteFile(dir.File("prefs.json"), text);
        LogCapture log;
        PrefStore prefs(dir.str());
        EXPECT_EQ(log.ErrorCount(), 1) << text;
        EXPECT_FALSE(prefs.HasKey("Attempt"));
        EXPECT_EQ(CountCorrupt(dir), 1) << text;
        // The broken file is moved, not copied, which leaves its name free for the save below.
        EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.json")));
        prefs.SetInt("Attempt", 2);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(PrefStore(dir.str()).GetInt("Attempt"), 2);
    }
}

TEST(PrefStoreTest, ValuesNoKindHoldsAsWrittenReadAsAbsentOrClampedAndTheRestIsKept) {
    TempDir dir;
    // Each section mixes good values with ones its type cannot hold, so one bad entry must not
    // cost its neighbours.
    WriteFile(dir.File("prefs.json"), R"({"format": 1,
        "int": {"ok": 3, "text": "5", "fraction": 2.5, "flag": true, "big": 10000000000,
                "max": 18446744073709551615, "low": -10000000000},
        "float": {"Music": 1e39, "Sound": 0.5, "word": "loud"},
        "string": {"Money": "750", "number": 5}})");
    LogCapture log;
    PrefStore prefs(dir.str());
    EXPECT_EQ(log.ErrorCount(), 1) << "one line for the file";
    EXPECT_EQ(CountCorrupt(dir), 1) << "the file as it was is kept aside";
    EXPECT_EQ(prefs.GetInt("ok"), 3);
    EXPECT_EQ(prefs.GetFloat("Sound"), 0.5f);
    EXPECT_EQ(prefs.GetString("Money"), "750");
    // Unreadable differs from absent, which has no kind at all, although reading either gives the
    // default.
    for (const char* key : {"text", "fraction", "flag", "word", "number"}) {
        EXPECT_EQ(prefs.KindOf(key), PrefStore::Kind::Unreadable) << key;
        EXPECT_EQ(prefs.GetInt(key, 7), 7) << key;
    }
    // Cut to 32 bits, 10000000000 would become 1410065408, a believable but wrong number, so it is
    // held at the limit instead.
    EXPECT_EQ(prefs.GetInt("big"), INT32_MAX) << "never wrapped";
    EXPECT_EQ(prefs.GetInt("max"), INT32_MAX) << "not read as -1";
    EXPECT_EQ(prefs.GetInt("low"), INT32_MIN);
    EXPECT_EQ(prefs.GetFloat("Music"), FLT_MAX) << "not infinity, which would be saved as 0";
    EXPECT_EQ(prefs.KindOf("absent"), std::nullopt);
    // Loading already kept a copy, so asking again adds no second one.
    prefs.KeepLoadedFileAside();
    EXPECT_EQ(CountCorrupt(dir), 1) << "kept once";
}

TEST(PrefStoreTest, AFileOfAnotherFormatIsKeptAsideNotRewritten) {
    TempDir dir;
    WriteFile(dir.File("prefs.json"), R"({"format": 99, "int": {"Attempt": 4}})");
    LogCapture log;
    PrefStore prefs(dir.str());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("format 99")) << log.Lines().front();
    // The entry itself is well formed, but nothing is taken from a file whose format is unknown.
    EXPECT_FALSE(prefs.HasKey("Attempt"));
    EXPECT_EQ(CountCorrupt(dir), 1);
}

// Found by fuzzing (tests/fuzz): a format nested a hundred thousand levels deep overflowed the
// stack as its error line printed it.
TEST(PrefStoreTest, ADeeplyNestedFormatIsNamedByItsKindAndKeptAside) {
    TempDir dir;
    const std::string nested = heft::test::NestedJson(100000);
    WriteFile(dir.File("prefs.json"), R"({"format":)" + nested + R"(,"int":{"Attempt":4}})");
    LogCapture log;
    PrefStore prefs(dir.str());
    EXPECT_EQ(log.ErrorCount(), 1);
    // The kind in brackets stands where a plain format number would be printed.
    EXPECT_TRUE(log.Contains("are in format (object), which this version cannot read"))
        << log.Lines().front();
    EXPECT_FALSE(prefs.HasKey("Attempt"));
    EXPECT_EQ(CountCorrupt(dir), 1);
}

// Only a regular file within the limit is read, and nothing waits on what is not one (a FIFO
// with no writer held the start for ever; a link to /dev/zero grew to 2 GB): what is refused
// is moved aside with one line naming it, and the store starts empty, as for a corrupt file.
TEST(PrefStoreTest, WhatIsNoRegularFileOrTooLargeIsMovedAsideAndTheStoreStartsEmpty) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make; // makes prefs.json at the path
        const char* said;
    } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "is a FIFO, not a regular file"},
        {"a link to /dev/zero",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "is a character device, not a regular file"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "is a folder, not a regular file"},
        {"a file past the limit",
         [](const std::string& path) {
             WriteFile(path, R"({"format":1,"int":{"Attempt":4},"string":{"pad":")" +
                                 std::string(PrefStore::kFileLimit, 'x') + R"("}})");
         },
         "is larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir.File("prefs.json"));
        LogCapture log;
        PrefStore prefs(dir.str());
        ASSERT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains("preferences at " + dir.File("prefs.json") + " " + c.said))
            << log.Lines().front();
        EXPECT_FALSE(prefs.HasKey("Attempt"));
        EXPECT_EQ(CountCorrupt(dir), 1) << "moved aside";
        prefs.SetInt("Attempt", 2);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(PrefStore(dir.str()).GetInt("Attempt"), 2);
    }
}

// What the parser reads without a word gets one: an editor's byte-order mark is read past (and
// the next save leaves it out); a key written twice reads as its last value, and the file with
// the first is kept aside.
TEST(PrefStoreTest, AByteOrderMarkAndKeysWrittenTwiceAreReadAsTheParserReadsThemWithALine) {
    TempDir dir;
    WriteFile(dir.File("prefs.json"), "\xEF\xBB\xBF{\"format\":1,\"int\":{\"Attempt\":4}}");
    {
        LogCapture log;
        PrefStore prefs(dir.str());
        EXPECT_EQ(prefs.GetInt("Attempt"), 4);
        EXPECT_EQ(log.ErrorCount(), 0);
        EXPECT_EQ(log.CountStartingWith("preferences at " + dir.File("prefs.json") +
                                        " begin with a byte-order mark"),
                  1);
        EXPECT_EQ(CountCorrupt(dir), 0) << "nothing is lost";
    }
    WriteFile(dir.File("prefs.json"),
              R"({"format":1,"int":{"Attempt":4,"Attempt":5},"string":{"Money":"9"},"string":{"Gem":"2"}})");
    LogCapture log;
    PrefStore prefs(dir.str());
    EXPECT_EQ(prefs.GetInt("Attempt"), 5);
    EXPECT_EQ(prefs.GetString("Gem"), "2");
    EXPECT_FALSE(prefs.HasKey("Money")) << "the last \"string\" map is the one read";
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(
        log.Contains("2 key(s) written twice in one object: int.Attempt, string; the last of each is read"))
        << log.Lines().front();
    EXPECT_EQ(CountCorrupt(dir), 1) << "the file with the first values is kept";
}

// prefs.json replaced by a folder with a file in it: no rename can go over it.
TEST(PrefStoreTest, AFailedWriteIsTriedAgainAtTheNextFrameEnd) {
    TempDir dir;
    PrefStore prefs(dir.str());
    // The store is opened before the folder is put in the way, so loading is undisturbed and only
    // the writes fail.
    std::filesystem::create_directories(dir.File("prefs.json/in-the-way"));
    LogCapture log;
    prefs.SetInt("Attempt", 2);
    prefs.EndFrame();
    EXPECT_TRUE(prefs.dirty()) << "still to be written";
    // With the frame end above, these make three failed attempts but a single error line. The
    // fourth attempt succeeds and reports the three.
    prefs.EndFrame();
    prefs.EndFrame();
    EXPECT_EQ(log.ErrorCount(), 1) << "one line for a run of failures";
    std::filesystem::remove_all(dir.File("prefs.json"));
    prefs.EndFrame();
    EXPECT_FALSE(prefs.dirty());
    EXPECT_TRUE(log.Contains("after 3 failed attempts"));
    EXPECT_EQ(PrefStore(dir.str()).GetInt("Attempt"), 2);
    int leftovers = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        leftovers += e.path().filename().string().starts_with("prefs.json.tmp");
    EXPECT_EQ(leftovers, 0) << "failed writes remove their temporaries";
}

// Writers in several processes at once each use a temporary of their own: no save fails and
// the file is always one writer's complete set.
TEST(PrefStoreTest, WritersAtTheSameTimeNeverShareATemporaryFile) {
    TempDir dir;
    // Set before the fork so that the children inherit it and keep their log lines out of the
    // test's output.
    Log::SetEchoToStderr(false);
    std::vector<pid_t> children;
    for (int w = 0; w < 4; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            PrefStore file(dir.str());
            for (int i = 0; i < 150; ++i) {
                file.SetInt("writer", w);
                file.SetInt("n", i);
                // Counts failures for the exit status, which holds only 8 bits; the 150 saves at
                // most fit into it.
                failed += !file.Save();
            }
            // Leaves at once, without destructors or exit handlers, so the child's copies of the
            // temporary folder object and the test runner do nothing.
            _exit(failed);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed saves";
    }
    LogCapture log;
    PrefStore prefs(dir.str());
    EXPECT_EQ(log.ErrorCount(), 0);
    // Whichever writer saves last, its final save holds 149, so the result does not depend on the
    // order they finish in.
    EXPECT_EQ(prefs.GetInt("n", -1), 149);
}

TEST(PrefStoreTest, ATemporaryAKilledSaveLeftIsRemovedOnceItIsOld) {
    TempDir dir;
    namespace fs = std::filesystem;
    WriteFile(dir.File("prefs.json.tmp-old123"), "{");
    WriteFile(dir.File("prefs.json.tmp-new456"), "{");
    // Age is the only difference between the two temporaries: one is made an hour old, the other
    // has just been written.
    fs::last_write_time(dir.File("prefs.json.tmp-old123"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    PrefStore prefs(dir.str());
    EXPECT_FALSE(fs::exists(dir.File("prefs.json.tmp-old123")));
    EXPECT_TRUE(fs::exists(dir.File("prefs.json.tmp-new456"))) << "it may be another store's save in flight";
}

// A child process writes complete sets of values in a loop and is killed with SIGKILL at a
// random moment; every time, the file must load and hold one complete set.
TEST(PrefStoreTest, AKilledWriterNeverLeavesAnUnreadableOrMixedFile) {
    TempDir dir;
    Log::SetEchoToStderr(false);
    // The fixed seed repeats the delays, but where in a save the kill lands still varies with
    // scheduling.
    std::mt19937 rng(42);
    int lastSeen = -1;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefStore prefs(dir.str());
            // Carries on from the value the last round left, so the numbers only grow and a lost
            // save would show as a step back. The loop has no end of its own; only the kill stops
            // it.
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
        // Waits until the child is really gone, so that no write can overlap the reading below.
        waitpid(child, &status, 0);

        LogCapture log;
        PrefStore prefs(dir.str());
        EXPECT_EQ(log.ErrorCount(), 0) << "round " << round;
        const int a = prefs.GetInt("a", -1);
        // A child may be killed before its first save is done, and then there is no set to compare
        // yet.
        if (a >= 0) {
            EXPECT_EQ(prefs.GetFloat("b"), float(a)) << "round " << round;
            EXPECT_EQ(prefs.GetString("c"), std::to_string(a)) << "round " << round;
        }
        // Equal is allowed, since a round can end before its child saves anything new.
        EXPECT_GE(a, lastSeen) << "values never go back";
        lastSeen = a;
    }
    EXPECT_GT(lastSeen, 0) << "the writers got some saves done";
    EXPECT_EQ(CountCorrupt(dir), 0);
}

} // namespace
} // namespace heft::test
