/*
 * Converts between clips and WAV bytes held in memory, with file access layered on top. Read loads
 * the whole file and passes it to Decode, which walks the chunks until it meets sample data; Write
 * does the reverse with the fixed 44-byte header that Encode builds. Decode needs the format chunk
 * before the data chunk, since the channel count decides how the samples are divided into frames.
 * Failures come back through the error string together with a null clip or false.
 */
#include "engine/audio/WavFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>

namespace heft {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, least significant first, so neither the host's byte order nor the pointer's
// alignment matters. Widening before the shift keeps the top byte out of a signed int's sign bit.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Least significant byte first: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// CheckFormat fills this even when it then refuses the chunk, so the values count only after it
// returned an empty string.
struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

// Checks a "fmt " chunk body; returns an empty string when it describes 16-bit PCM we can play.
std::string CheckFormat(const std::uint8_t* body, std::uint32_t size, Format& format) {
    if (size < 16) return "the format chunk is too short";
    std::uint16_t tag = ReadU16(body);
    format.channels = ReadU16(body + 2);
    format.sampleRate = ReadU32(body + 4);
    format.bitsPerSample = ReadU16(body + 14);
    // The sub-format tag occupies bytes 24 and 25, hence the 26. A shorter extensible chunk keeps
    // its own tag and is refused below as format 65534.
    if (tag == kFormatExtensible && size >= 26)
        tag = ReadU16(body + 24); // first bytes of the sub-format GUID
    if (tag != kFormatPcm) return fmt::format("sample format {} is not PCM", tag);
    if (format.bitsPerSample != 16)
        return fmt::format("{}-bit samples (16-bit expected)", format.bitsPerSample);
    if (format.channels != 1 && format.channels != 2)
        return fmt::format("{} channels (mono or stereo expected)", format.channels);
    if (format.sampleRate == 0) return "a sample rate of 0";
    return {};
}

} // namespace

AudioClipPtr WavFile::Decode(const std::vector<std::uint8_t>& bytes, std::string name, std::string& error) {
    const std::size_t n = bytes.size();
    // The length test comes first so that both comparisons stay inside the buffer. The RIFF size
    // in bytes 4 to 7 is not consulted.
    if (n < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    Format format;
    bool haveFormat = false;
    // A chunk is entered only when its 8-byte header fits, so the subtraction for the available
    // bytes cannot wrap. Fewer than 8 leftover bytes end the walk.
    for (std::size_t at = 12; at + 8 <= n;) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t declared = ReadU32(chunk + 4);
        const std::size_t available = n - at - 8;
        // The body is limited to the bytes present, which is what lets a cut-off data chunk still
        // be read.
        const std::size_t size = declared < available ? declared : available;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            error = CheckFormat(chunk + 8, static_cast<std::uint32_t>(size), format);
            if (!error.empty()) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "no format chunk before the data chunk";
                return nullptr;
            }
            // CheckFormat has ensured 1 or 2 channels, so this is 2 or 4. The division below drops
            // a partial frame: 10 bytes of stereo give 2 frames, or 4 samples.
            const std::size_t frameBytes = 2u * format.channels;
            std::vector<std::int16_t> samples((size / frameBytes) * format.channels);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(ReadU16(chunk + 8 + 2 * i));
            return std::make_shared<AudioClip>(std::move(name), format.channels,
                                               static_cast<int>(format.sampleRate), std::move(samples));
        }
        // Steps by the declared size rather than the limited one, so a chunk that overruns the
        // file ends the walk. A declared size of 5 advances 14 bytes: header, body and one pad
        // byte.
        at += 8 + static_cast<std::size_t>(declared) + (declared & 1u); // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return nullptr;
}

std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: 4 for the WAVE tag, 24 for the format chunk and 8 for
    // the data header. Two mono samples give 40 in a file of 48 bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2); // bytes per second
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // Two bytes per sample keep the data size even, so no pad byte follows.
    for (const std::int16_t s : clip.samples())
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

AudioClipPtr WavFile::Read(const std::string& path, std::string name, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = fmt::format("{}: {}", path, std::strerror(errno));
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.insert(bytes.end(), block, block + got);
    // fread returns 0 both at the end and on an error; the stream's flag tells them apart and must
    // be read before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = fmt::format("{}: read error", path);
        return nullptr;
    }
    AudioClipPtr clip = Decode(bytes, std::move(name), error);
    if (!clip) error = fmt::format("{}: {}", path, error);
    return clip;
}

bool WavFile::Write(const std::string& path, const AudioClip& clip, std::string& error) {
    const std::vector<std::uint8_t> bytes = Encode(clip);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = fmt::format("{}: {}", path, std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show only here. It runs even after a
    // short write, which releases the handle before the file is removed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str()); // no half-written clip left behind
        error = fmt::format("{}: write failed", path);
        return false;
    }
    return true;
}

} // namespace heft
