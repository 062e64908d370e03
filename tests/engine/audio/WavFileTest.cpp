// WAV files: what the writer makes reads back exactly, what real-world writers leave behind
// (extra chunks, the extensible header, a cut-off data chunk) reads, and anything else is
// refused with a message saying why. Folders of clips load and save through the library.

#include "engine/audio/WavFile.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

namespace heft::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Tests the WAV code in memory and on disk. Synthetic clips are encoded to bytes, which the tests
// splice or patch at known header offsets and decode again, comparing either the samples or the
// exact error text. The file tests go through a temporary folder, first with single files and then
// with a clip library that loads a whole folder. The splicing relies on the writer's fixed layout:
// 12 bytes of RIFF header, a 24-byte format chunk, then the data chunk from byte 36 with its
// samples from byte 44.
AudioClipPtr Ramp(const std::string& name, int channels, int frames, int rate = 44100) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels));
    // Steps by 997 and wraps within the 16-bit range: -32768, -31771, and so on up to 32037 at i =
    // 65, then -32502. Neighbouring samples differ, so a swapped channel or shifted byte shows up.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<int>(i * 997 % 65536) - 32768);
    return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
}

// Overwrites two bytes in place, low byte first as WAV files store them: 0xFFFE becomes FE FF. The
// buffer is not grown, so at + 1 must lie inside it.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Offsets in the 44-byte header the writer makes.
constexpr std::size_t kFormatTag = 20, kChannels = 22, kRate = 24, kBits = 34;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight after. The folder must already exist.
void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(WavFileTest, WrittenClipsReadBackExactly) {
    TempDir dir;
    // Covers an odd frame count, two channels at another rate, and a clip with no frames, which
    // has to come back as a valid clip rather than a failure.
    for (const auto& clip : {Ramp("mono", 1, 1001), Ramp("stereo", 2, 500, 22050), Ramp("empty", 1, 0)}) {
        std::string error;
        ASSERT_TRUE(WavFile::Write(dir.File(clip->name() + ".wav"), *clip, error)) << error;
        const AudioClipPtr back = WavFile::Read(dir.File(clip->name() + ".wav"), "back", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->name(), "back");
        EXPECT_EQ(back->channels(), clip->channels());
        EXPECT_EQ(back->sampleRate(), clip->sampleRate());
        EXPECT_EQ(back->samples(), clip->samples());
    }
    EXPECT_EQ(std::filesystem::file_size(dir.File("mono.wav")), 44u + 2 * 1001);
}

TEST(WavFileTest, ReadsExtraChunksTheExtensibleHeaderAndACutOffDataChunk) {
    const AudioClipPtr clip = Ramp("c", 2, 100);
    const Bytes plain = WavFile::Encode(*clip);
    std::string error;

    // A LIST chunk of odd size (padded to even) before the data.
    Bytes listed(plain.begin(), plain.begin() + 36);
    // The size field says 3 and leaves out the padding byte, so a reader that skips just 3 bytes
    // lands on the zero and misses the data chunk. The RIFF size near the start is left as it was,
    // and decoding must succeed all the same.
    const Bytes list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    listed.insert(listed.end(), list.begin(), list.end());
    listed.insert(listed.end(), plain.begin() + 36, plain.end());
    AudioClipPtr got = WavFile::Decode(listed, "c", error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->samples(), clip->samples());

    // WAVE_FORMAT_EXTENSIBLE with the PCM sub-format GUID.
    Bytes extensible(plain.begin(), plain.begin() + 36);
    // Bytes 16 to 19 hold the format chunk's size, which grows from 16 to 40 to take in the
    // 24-byte tail.
    Put32(extensible, 16, 40);
    Put16(extensible, kFormatTag, 0xFFFE);
    const Bytes tail{22, 0, 16,   0, 3,    0, 0, 0,    1, 0,    0,    0,
                     0,  0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    extensible.insert(extensible.end(), tail.begin(), tail.end());
    extensible.insert(extensible.end(), plain.begin() + 36, plain.end());
    got = WavFile::Decode(extensible, "c", error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->samples(), clip->samples());

    // A data chunk whose size runs past the end, ending in half a frame: the whole frames stay.
    Bytes cut(plain.begin(), plain.end() - 2 * 2 * 10 - 1);
    got = WavFile::Decode(cut, "c", error);
    ASSERT_TRUE(got) << error;
    // 100 stereo frames take 400 bytes. Cutting 41 leaves 359, which is 89 whole frames of 4 bytes
    // and 3 bytes to drop.
    EXPECT_EQ(got->frames(), 89u);
    EXPECT_TRUE(std::equal(got->samples().begin(), got->samples().end(), clip->samples().begin()));
}

TEST(WavFileTest, RefusesWhatItCannotPlayAndSaysWhy) {
    const Bytes good = WavFile::Encode(*Ramp("c", 1, 10));
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    auto with = [&](std::size_t at, std::uint16_t v) {
        Bytes b = good;
        Put16(b, at, v);
        return b;
    };
    Bytes noFormat = good;
    // Byte 12 starts the format chunk's name. Its size stays valid, so the chunk is skipped as
    // unknown and the data chunk turns up with no format read.
    std::memcpy(noFormat.data() + 12, "junk", 4);
    Bytes noData = good;
    std::memcpy(noData.data() + 36, "junk", 4);
    // Puts the data chunk ahead of the format chunk. The message is the same as with no format at
    // all, because decoding gives up on reaching the data.
    Bytes dataFirst(good.begin(), good.begin() + 12);
    dataFirst.insert(dataFirst.end(), good.begin() + 36, good.end());
    dataFirst.insert(dataFirst.end(), good.begin() + 12, good.begin() + 36);
    Bytes shortFormat = good;
    // 8 bytes is less than the 16 that the plain PCM fields take up.
    Put32(shortFormat, 16, 8);

    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"float samples", with(kFormatTag, 3), "sample format 3 is not PCM"},
        {"8-bit", with(kBits, 8), "8-bit samples (16-bit expected)"},
        {"surround", with(kChannels, 6), "6 channels (mono or stereo expected)"},
        {"no rate",
         [&] {
             // The rate is a 32-bit field, so it is patched here rather than through the 16-bit
             // helper.
             Bytes b = good;
             Put32(b, kRate, 0);
             return b;
         }(),
         "a sample rate of 0"},
        {"no format chunk", noFormat, "no format chunk before the data chunk"},
        {"header only", Bytes(good.begin(), good.begin() + 12), "no format chunk"},
        {"no data chunk", noData, "no data chunk"},
        {"data first", dataFirst, "no format chunk before the data chunk"},
        {"short format", shortFormat, "the format chunk is too short"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the one before cannot satisfy the comparison.
        std::string error;
        EXPECT_EQ(WavFile::Decode(c.bytes, "c", error), nullptr) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
}

TEST(WavFileTest, FileErrorsNameThePathAndLeaveNothingBehind) {
    TempDir dir;
    std::string error;
    EXPECT_EQ(WavFile::Read(dir.File("missing.wav"), "m", error), nullptr);
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
    // The parent folders do not exist and the write is expected to fail rather than create them.
    const std::string nowhere = dir.File("no/such/folder/x.wav");
    EXPECT_FALSE(WavFile::Write(nowhere, *Ramp("x", 1, 4), error));
    EXPECT_NE(error.find(nowhere), std::string::npos) << error;

    WriteBytes(dir.File("bad.wav"), Bytes{'R', 'I', 'F', 'F'});
    EXPECT_EQ(WavFile::Read(dir.File("bad.wav"), "b", error), nullptr);
    // Reading puts the path in front of the message that decoding gives.
    EXPECT_EQ(error, dir.File("bad.wav") + ": not a RIFF/WAVE file");
}

TEST(WavFileTest, LibraryFoldersSaveAndLoadEveryClipAndSkipBadFiles) {
    TempDir dir;
    ClipLibrary saved;
    saved.Add(Ramp("alpha", 1, 300));
    saved.Add(Ramp("beta", 2, 200));
    // Creates the folder as well, which the two stray files written next depend on.
    ASSERT_TRUE(saved.WriteWavFolder(dir.File("clips")));
    WriteBytes(dir.File("clips/broken.wav"), Bytes{'n', 'o', 'p', 'e'});
    WriteBytes(dir.File("clips/notes.txt"), Bytes{'h', 'i'});

    // The load below logs errors on purpose. They are kept off the test output while the capture
    // still sees them.
    Log::SetEchoToStderr(false);
    LogCapture log;
    ClipLibrary loaded;
    loaded.Add(Ramp("alpha", 1, 5)); // replaced by the file of the same name
    // Counts the clips loaded, alpha and beta. The broken file is logged and skipped, and the text
    // file is passed over without an error, hence the single error below.
    EXPECT_EQ(loaded.AddWavFolder(dir.File("clips")), 2);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("broken.wav: not a RIFF/WAVE file"));
    ASSERT_EQ(loaded.size(), 2u);
    // 300 samples from the file instead of the 5 added by hand shows that the clip was replaced,
    // not kept beside the new one.
    EXPECT_EQ(loaded.Find("alpha")->samples(), saved.Find("alpha")->samples());
    EXPECT_EQ(loaded.Find("beta")->channels(), 2);
    EXPECT_EQ(loaded.Find("broken"), nullptr);

    // A failed load adds nothing under the new name, so the size stays at 2.
    EXPECT_FALSE(loaded.AddWav("gamma", dir.File("clips/broken.wav")));
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.AddWavFolder(dir.File("absent")), 0);
    EXPECT_TRUE(log.Contains("cannot list"));
}

} // namespace
} // namespace heft::test
