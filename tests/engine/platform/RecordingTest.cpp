// A recording's file: what is written reads back the same, record for record; a file cut short,
// with a byte flipped or a byte added is refused with one line and never half read; and a file
// whose length and checksum are right but whose fields are not what the game writes is refused
// naming what is wrong.

#include "engine/platform/Recording.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace heft::test {
namespace {

using Kind = Record::Kind;

RecordingHeader SomeHeader() {
    RecordingHeader h;
    h.buildId = "3f2a9c";
    h.contentDigest = 0x0123456789abcdefull;
    h.seed = 18446744073709551615ull;
    h.stepped = true;
    h.fixedDt = 0.02f;
    h.speed = 2.5f;
    h.canvasWidth = 540;
    h.canvasHeight = 960;
    h.adFill = AdFill::FailOpen;
    h.offline = true;
    h.launch = {{"autoplay", "1"}, {"test-level", "3"}};
    h.profile = R"({"format":1,"int":{"LevelCurrent":4}})";
    return h;
}

Record Make(Kind kind, std::int64_t frame, std::uint64_t value = 0) {
    Record r;
    r.kind = kind;
    r.frame = frame;
    r.value = value;
    return r;
}

// One record of every kind, with frame gaps that fit the tag (0 to 6) and that do not (7, 1000).
std::vector<Record> EveryKind() {
    std::vector<Record> records = {Make(Kind::Step, 1, 16667),
                                   Make(Kind::Reachability, 1, 2),
                                   Make(Kind::Answer, 7, 42),
                                   Make(Kind::Pause, 14, 1),
                                   Make(Kind::Pause, 1014, 0),
                                   Make(Kind::Network, 1014, 0),
                                   Make(Kind::Ads, 1015, 1),
                                   Make(Kind::Dump, 1016),
                                   Make(Kind::Check, 1020, 0xfedcba9876543210ull)};
    Record down = Make(Kind::Down, 1021, 7);
    down.position = Vec2(12.5f, -3.25f);
    Record move = Make(Kind::Move, 1021, 7);
    move.position = Vec2(1079.75f, 1919.0f);
    Record up = Make(Kind::Up, 1022, 0);
    Record screen = Make(Kind::Screen, 1023, 1170);
    screen.value2 = 2532;
    Record tap = Make(Kind::Tap, 1024);
    tap.name = "ButtonTimer";
    records.insert(records.end(), {down, move, up, screen, tap, Make(Kind::Dump, 1025)});
    return records;
}

std::string SomeFile() {
    RecordingWriter writer(SomeHeader());
    for (const Record& r : EveryKind())
        writer.Add(r);
    // The last frame run is 1024: the dump at 1025 was taken between frames, before a quit.
    return writer.File(1024, 5);
}

std::vector<Record> ReadAll(const Recording& recording) {
    std::vector<Record> records;
    RecordCursor cursor(recording);
    while (const std::optional<Record> r = cursor.Next())
        records.push_back(*r);
    return records;
}

TEST(RecordingTest, WhatIsWrittenReadsBackRecordForRecord) {
    std::string error;
    const std::optional<Recording> recording = Recording::Decode(SomeFile(), error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->header, SomeHeader());
    EXPECT_EQ(recording->lastFrame, 1024);
    EXPECT_EQ(recording->exitCode, 5);
    EXPECT_EQ(ReadAll(*recording), EveryKind());
}

// Every refusal is one line that follows the file's name.
void ExpectRefused(const std::string& bytes, const std::string& expected, const std::string& what) {
    std::string error;
    EXPECT_FALSE(Recording::Decode(bytes, error)) << what;
    EXPECT_NE(error.find(expected), std::string::npos) << what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << what << ": " << error;
}

TEST(RecordingTest, AFileCutShortAnywhereIsRefused) {
    const std::string file = SomeFile();
    for (std::size_t size = 0; size < file.size(); ++size)
        ExpectRefused(file.substr(0, size), "is cut short", "cut to " + std::to_string(size) + " bytes");
    ExpectRefused(file + "x", "is corrupt (its length is wrong)", "a byte added");
}

TEST(RecordingTest, AFileWithAnyBitFlippedIsRefused) {
    const std::string file = SomeFile();
    for (std::size_t at = 0; at < file.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = file;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            std::string error;
            EXPECT_FALSE(Recording::Decode(flipped, error)) << "bit " << bit << " of byte " << at;
            // The magic, the version or the length may be what was hit; never a half read.
            const bool named = error.starts_with("is corrupt") || error.starts_with("is cut short") ||
                               error.starts_with("is not a recording") ||
                               error.starts_with("was made by another");
            EXPECT_TRUE(named) << "bit " << bit << " of byte " << at << ": " << error;
        }
    }
}

// A file of the header's bytes and then `records` (raw), sealed with the right length and
// checksum, as the fuzzer makes them.
std::string Sealed(const RecordingHeader& header, const std::string& records) {
    const std::string empty = RecordingWriter(header).File(0, 0);
    const std::size_t endAndChecksum = 3 + 8; // End's tag, exit code and last frame; the checksum
    return RecordingWriter::Seal(empty.substr(0, empty.size() - endAndChecksum) + records);
}

TEST(RecordingTest, FieldsTheGameNeverWritesAreRefusedByName) {
    const std::string end("\x0e\x00\x00", 3); // End: frame +0, exit code 0, last frame 0
    const struct {
        const char* what;
        std::string records;
        const char* expected;
    } cases[] = {
        {"the end, unchanged", end, ""},
        {"no end", "\x0c", "no end record"},
        {"records after the end", end + "\x0c", "records after the end"},
        {"a kind no record has", "\x1f" + end, "a record of no known kind"},
        {"a frame count in a varint that fits the tag", "\xec\x03" + end,
         "a frame count written longer than needed"},
        {"a number written longer than needed", std::string("\x01\x80\x00", 3) + end, "a malformed number"},
        {"a pointer at infinity", std::string("\x02\x00\x00\x00\x80\x7f\x00\x00\x00\x00", 10) + end,
         "a pointer far off the screen"},
        {"an exit code over 255", std::string("\x0e\xac\x02\x00", 4), "an exit code out of its range"},
        {"an end before the records", "\x6c" + std::string("\x0e\x00\x01", 3),
         "the last frame out of its range"},
        {"a flag of 2", std::string("\x05\x02", 2) + end, "a flag that is neither 0 nor 1"},
        {"a control's name running past the end", "\x0b\x7f", "ends in the middle of a record"},
    };
    for (const auto& c : cases) {
        const std::string file = Sealed(SomeHeader(), c.records);
        std::string error;
        const bool read = Recording::Decode(file, error).has_value();
        if (*c.expected == '\0') {
            EXPECT_TRUE(read) << c.what << ": " << error;
            continue;
        }
        ExpectRefused(file, c.expected, c.what);
    }
    RecordingHeader noCanvas = SomeHeader();
    noCanvas.canvasWidth = 0;
    ExpectRefused(RecordingWriter(noCanvas).File(0, 0), "a canvas width out of its range", "no canvas");
    RecordingHeader slowFrames = SomeHeader();
    slowFrames.fixedDt = 1.0f;
    ExpectRefused(RecordingWriter(slowFrames).File(0, 0), "a frame step out of its range",
                  "a second a frame");
}

} // namespace
} // namespace heft::test
