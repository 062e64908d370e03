/*
 * Encodes a run's header and records into one checksummed string of bytes and decodes it back,
 * refusing what is malformed. RecordingWriter encodes the header once and appends each record to a
 * body in memory; File puts both after Start's prefix, adds the end record and has Seal finish it.
 * Decode checks prefix, length and checksum first, then reads the header and every record through
 * a Reader, whose first failure sticks, so several fields can be read before one test.
 * RecordCursor later walks the same bytes with the same ReadRecord, between the offsets Decode
 * found.
 */
#include "engine/platform/Recording.h"

#include "engine/core/Digest.h"
#include "engine/core/FileText.h"
#include "engine/core/TextExcerpt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>

namespace heft {

namespace {

constexpr char kMagic[8] = {'H', 'E', 'F', 'T', 'R', 'U', 'N', '\0'};
constexpr std::size_t kLengthAt = sizeof kMagic + 1; // after the magic and the version
// The length takes bytes 9 to 16, so the header starts at byte 17.
constexpr std::size_t kHeaderAt = kLengthAt + 8;
constexpr std::size_t kChecksumSize = 8;
constexpr int kKindBits = 5;
constexpr std::uint8_t kKindMask = (1u << kKindBits) - 1;
constexpr std::uint64_t kFramesInTag = 7; // frames since the last record up to 6 fit in the tag

// What a recording may hold: beyond these a file is not one this game wrote.
constexpr std::size_t kLongestName = 256;             // a build id, a launch option, a control's name
constexpr std::size_t kMostLaunchOptions = 32;        //
constexpr int kLargestCanvas = 16384;                 // pixels a side
constexpr std::uint64_t kLongestStep = 3'600'000'000; // microseconds: an hour
constexpr std::int64_t kLastFrame = std::int64_t(1) << 48;
constexpr float kFarthest = 1e6f; // pixels a pointer may be off the screen

// A float's bits and back (std::bit_cast, which the browser build's library lacks).
std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float FloatOf(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// --- Writing ---

void PutByte(std::string& out, std::uint8_t byte) {
    out.push_back(static_cast<char>(byte));
}

// Writes seven bits at a time, lowest first, with the high bit set on every byte but the last: 300
// becomes 0xAC 0x02. Zero still takes one byte.
void PutVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        PutByte(out, static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    PutByte(out, static_cast<std::uint8_t>(value));
}

// Shifting the bytes out, rather than copying memory, gives the same file whatever the machine's
// byte order.
void PutFixed64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        PutByte(out, static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutFloat(std::string& out, float value) {
    const std::uint32_t bits = BitsOf(value);
    for (int i = 0; i < 4; ++i)
        PutByte(out, static_cast<std::uint8_t>(bits >> (8 * i)));
}

void PutString(std::string& out, std::string_view text) {
    PutVarint(out, text.size());
    out.append(text);
}

// The order of these calls is the file's layout. ReadHeader takes the fields in the same order, so
// a change here needs the same change there.
std::string HeaderBytes(const RecordingHeader& h) {
    std::string out;
    PutString(out, h.buildId);
    PutFixed64(out, h.contentDigest);
    PutFixed64(out, h.seed);
    PutByte(out, h.stepped ? 1 : 0);
    PutFloat(out, h.fixedDt);
    PutFloat(out, h.speed);
    PutVarint(out, static_cast<std::uint64_t>(h.canvasWidth));
    PutVarint(out, static_cast<std::uint64_t>(h.canvasHeight));
    PutByte(out, static_cast<std::uint8_t>(h.adFill));
    PutByte(out, h.offline ? 1 : 0);
    PutVarint(out, h.launch.size());
    for (const auto& [key, value] : h.launch) {
        PutString(out, key);
        PutString(out, value);
    }
    PutString(out, h.profile);
    return out;
}

void PutRecord(std::string& out, const Record& r, std::int64_t sinceLast) {
    // Must not be negative: it would wrap to a huge count, which ReadRecord refuses.
    const auto frames = static_cast<std::uint64_t>(sinceLast);
    // Seven, the most three bits can hold, is kept as the mark that a varint follows. A Move (3)
    // two frames on is the single tag 0x43; ten frames on it is 0xE3 and then 0x0A.
    const std::uint64_t inTag = frames < kFramesInTag ? frames : kFramesInTag;
    PutByte(out, static_cast<std::uint8_t>(static_cast<std::uint8_t>(r.kind) | (inTag << kKindBits)));
    if (inTag == kFramesInTag) PutVarint(out, frames);
    using Kind = Record::Kind;
    switch (r.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        PutVarint(out, r.value);
        PutFloat(out, r.position.x);
        PutFloat(out, r.position.y);
        return;
    case Kind::Screen:
        PutVarint(out, r.value);
        PutVarint(out, r.value2);
        return;
    case Kind::Pause:
    case Kind::Network:
    case Kind::Ads:
    case Kind::Reachability:
        PutByte(out, static_cast<std::uint8_t>(r.value));
        return;
    case Kind::Check:
        PutFixed64(out, r.value);
        return;
    case Kind::Tap:
        PutString(out, r.name);
        return;
    case Kind::Step:
    case Kind::Answer:
        PutVarint(out, r.value);
        return;
    case Kind::End:
        PutVarint(out, r.value);
        PutVarint(out, r.value2);
        return;
    // The tag alone is the whole record.
    case Kind::Dump:
        return;
    }
}

// --- Reading ---

// Reads the file's bytes in order; the first thing that does not fit stops it and says what.
class Reader {
public:
    Reader(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    std::size_t at() const { return at_; }
    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    // Keeps the first problem, since later ones may only follow from it. Returning false lets a
    // caller fail and return in one statement; the text must not be empty, as an empty problem_
    // means all is well.
    bool Fail(std::string problem) {
        if (problem_.empty()) problem_ = std::move(problem);
        return false;
    }

    std::uint8_t Byte() {
        // After a failure every read yields zeros without moving on, so callers can finish a group
        // of fields before they look at ok().
        if (!ok()) return 0;
        if (at_ >= bytes_.size()) {
            Fail("ends in the middle of a record");
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint64_t Varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64 && ok(); shift += 7) {
            const std::uint8_t b = Byte();
            // The tenth byte may only carry the top bit; a last byte of 0 is a longer form than needed.
            if ((shift == 63 && b > 1) || (shift > 0 && b == 0)) break;
            // Undoes PutVarint: 0xAC 0x02 gives 44 + (2 << 7) = 300.
            value |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return value;
        }
        // Bytes that run out after the first also end up here, but Byte has already set its
        // problem and Fail keeps that one.
        Fail(Where("a malformed number"));
        return 0;
    }
    std::uint64_t Fixed64() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value |= std::uint64_t(Byte()) << (8 * i);
        return value;
    }
    float Float() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= std::uint32_t(Byte()) << (8 * i);
        return FloatOf(bits);
    }
    // The result is a view into the reader's bytes, not a copy, so it lasts only as long as they
    // do. A Tap's name is kept this way.
    std::string_view String(std::size_t longest, const char* what) {
        const std::uint64_t size = Varint();
        if (!ok()) return {};
        // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + size could with
        // a huge size.
        if (size > bytes_.size() - at_) {
            Fail("ends in the middle of a record");
            return {};
        }
        if (size > longest) {
            Fail(Where(fmt::format("{} longer than {} bytes", what, longest)));
            return {};
        }
        const std::string_view text = bytes_.substr(at_, size);
        at_ += size;
        return text;
    }
    bool Flag() {
        const std::uint8_t b = Byte();
        if (b > 1) Fail(Where("a flag that is neither 0 nor 1"));
        return b == 1;
    }
    // A whole number in [min, max].
    std::uint64_t Within(std::uint64_t min, std::uint64_t max, const char* what) {
        // The value is returned even when it is out of range, so it means nothing until ok() has
        // been checked.
        const std::uint64_t value = Varint();
        if (ok() && (value < min || value > max)) Fail(Where(fmt::format("{} out of its range", what)));
        return value;
    }
    std::string Where(const std::string& what) const { return fmt::format("{} at byte {}", what, at_); }

private:
    std::string_view bytes_;
    std::size_t at_;
    std::string problem_;
};

bool ReadHeader(Reader& in, RecordingHeader& h) {
    h.buildId = in.String(kLongestName, "a build id");
    h.contentDigest = in.Fixed64();
    h.seed = in.Fixed64();
    h.stepped = in.Flag();
    h.fixedDt = in.Float();
    h.speed = in.Float();
    // Written as the negation of the good range so that a NaN, which fails both comparisons, is
    // refused too.
    if (in.ok() && !(h.fixedDt >= 0.0001f && h.fixedDt <= 0.1f))
        in.Fail(in.Where("a frame step out of its range"));
    if (in.ok() && !(h.speed > 0 && h.speed <= 1e6f)) in.Fail(in.Where("a speed out of its range"));
    h.canvasWidth = static_cast<int>(in.Within(1, kLargestCanvas, "a canvas width"));
    h.canvasHeight = static_cast<int>(in.Within(1, kLargestCanvas, "a canvas height"));
    const std::uint8_t fill = in.Byte();
    // Checked before the cast below. A mode numbered above FailOpen would need this limit raised.
    if (in.ok() && fill > static_cast<std::uint8_t>(AdFill::FailOpen))
        in.Fail(in.Where("an unknown ad mode"));
    h.adFill = static_cast<AdFill>(fill);
    h.offline = in.Flag();
    const std::uint64_t options = in.Within(0, kMostLaunchOptions, "a count of launch options");
    // A refused count still comes back as read and may be enormous; the ok() test keeps the loop
    // from running on it.
    for (std::uint64_t i = 0; i < options && in.ok(); ++i) {
        const std::string_view key = in.String(kLongestName, "a launch option");
        const std::string_view value = in.String(kLongestName, "a launch option");
        h.launch.emplace_back(key, value);
    }
    // The profile has no limit of its own, only the bytes that are left.
    h.profile = in.String(std::string_view::npos, "a profile");
    return in.ok();
}

// Reads one record after the one at `frame`, which it moves on; false with the reader's problem.
bool ReadRecord(Reader& in, std::int64_t& frame, Record& r) {
    const std::uint8_t tag = in.Byte();
    const int kind = tag & kKindMask;
    // Five bits can hold up to 31, but kinds run from 1 to 14, so the rest are refused before the
    // cast to Kind.
    if (in.ok() && (kind < 1 || kind > Record::kKinds)) return in.Fail(in.Where("a record of no known kind"));
    std::uint64_t frames = tag >> kKindBits;
    if (frames == kFramesInTag) {
        frames = in.Varint();
        // Counts of 0 to 6 belong in the tag, so each count has one accepted form.
        if (in.ok() && frames < kFramesInTag)
            return in.Fail(in.Where("a frame count written longer than needed"));
    }
    if (!in.ok()) return false;
    // frame starts at 0 and this test keeps it at or below kLastFrame, so the difference is never
    // negative. Comparing before adding also keeps the sum from overflowing.
    if (frames > static_cast<std::uint64_t>(kLastFrame - frame))
        return in.Fail(in.Where("a frame out of range"));
    if (kind == static_cast<int>(Record::Kind::End) && frames != 0)
        return in.Fail(in.Where("an end record with a frame of its own"));
    frame += static_cast<std::int64_t>(frames);
    // Decode passes the same Record again and again; clearing it keeps fields of the previous kind
    // from showing through.
    r = Record{};
    r.kind = static_cast<Record::Kind>(kind);
    r.frame = frame;
    using Kind = Record::Kind;
    switch (r.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        r.value = in.Within(0, static_cast<std::uint64_t>(INT64_MAX), "a finger");
        r.position.x = in.Float();
        r.position.y = in.Float();
        // The negated test refuses a NaN coordinate as well as a distant one.
        if (in.ok() && !(std::fabs(r.position.x) <= kFarthest && std::fabs(r.position.y) <= kFarthest))
            return in.Fail(in.Where("a pointer far off the screen"));
        break;
    case Kind::Screen:
        r.value = in.Within(1, kLargestCanvas, "a screen width");
        r.value2 = in.Within(1, kLargestCanvas, "a screen height");
        break;
    case Kind::Pause:
    case Kind::Network:
        r.value = in.Flag() ? 1 : 0;
        break;
    case Kind::Ads:
    case Kind::Reachability: {
        r.value = in.Byte();
        // Both enums are read as 0 to 2 here; for reachability 2 is LocalNetwork.
        if (in.ok() && r.value > 2) return in.Fail(in.Where("an unknown mode"));
        break;
    }
    case Kind::Check:
        r.value = in.Fixed64();
        break;
    case Kind::Tap:
        r.name = in.String(kLongestName, "a control's name");
        break;
    case Kind::Step:
        r.value = in.Within(0, kLongestStep, "a frame step");
        break;
    case Kind::Answer:
        r.value = in.Within(1, static_cast<std::uint64_t>(INT64_MAX), "an answer");
        break;
    // With the last record at frame 120, the last frame run may be 119 or later. At frame 0 the
    // lower limit stays 0, as -1 would turn into a huge unsigned minimum.
    case Kind::End:
        r.value = in.Within(0, 255, "an exit code");
        // Notes taken between frames belong to the next, which a run that stops there never runs.
        r.value2 = in.Within(std::max<std::int64_t>(frame - 1, 0), kLastFrame, "the last frame");
        break;
    case Kind::Dump:
        break;
    }
    return in.ok();
}

// Needs at least kHeaderAt bytes, which Decode checks first. Each char goes through uint8_t
// because a signed one above 0x7F would fill the higher bytes with ones.
std::uint64_t ReadLength(std::string_view bytes) {
    std::uint64_t length = 0;
    for (int i = 0; i < 8; ++i)
        length |= std::uint64_t(static_cast<std::uint8_t>(bytes[kLengthAt + i])) << (8 * i);
    return length;
}

} // namespace

// --- RecordingWriter ---

RecordingWriter::RecordingWriter(RecordingHeader header)
    : header_(std::move(header)), headerBytes_(HeaderBytes(header_)) {
    // headerBytes_ is made from header_, so header_ must stay declared before it in the class.
    body_.reserve(64 * 1024);
}

void RecordingWriter::Add(const Record& record) {
    // Stores the distance from the previous record, the first one counting from frame 0. Frames 5,
    // 5 and 12 are stored as 5, 0 and 7, the last as a varint after the tag.
    PutRecord(body_, record, record.frame - lastFrame_);
    lastFrame_ = record.frame;
}

std::string RecordingWriter::File(std::int64_t lastFrame, int exitCode) const {
    // Builds a new string and leaves the writer as it was, so more records can be added and File
    // called again.
    std::string file = Start();
    file += headerBytes_;
    file += body_;
    Record end;
    end.kind = Record::Kind::End;
    // The code has to lie in 0 to 255, or ReadRecord refuses the finished file.
    end.value = static_cast<std::uint64_t>(exitCode);
    end.value2 = static_cast<std::uint64_t>(lastFrame);
    // The distance is 0 because ReadRecord refuses an end record that moves the frame; the last
    // frame travels in value2.
    PutRecord(file, end, 0);
    return Seal(std::move(file));
}

std::string RecordingWriter::Start() {
    std::string file(kMagic, sizeof kMagic);
    PutByte(file, kVersion);
    PutFixed64(file, 0); // the length, once sealed
    return file;
}

std::string RecordingWriter::Seal(std::string file) {
    // Too short to have room for the length field, so it comes back unsealed.
    if (file.size() < kHeaderAt) return file;
    // Counts the checksum that is yet to be added: 100 bytes so far give a length of 108. The
    // length goes in before the hash is taken, because the checksum covers it.
    const std::uint64_t length = file.size() + kChecksumSize;
    for (int i = 0; i < 8; ++i)
        file[kLengthAt + i] = static_cast<char>(static_cast<std::uint8_t>(length >> (8 * i)));
    PutFixed64(file, Fnv1a(file));
    return file;
}

// --- Recording ---

std::optional<Recording> Recording::Decode(std::string bytes, std::string& error) {
    const std::string_view all(bytes);
    if (all.size() < sizeof kMagic || std::memcmp(all.data(), kMagic, sizeof kMagic) != 0) {
        // A file that stops inside the magic, even an empty one, matches its beginning and counts
        // as cut short; other bytes make it a foreign file.
        error = all.size() < sizeof kMagic && all == std::string_view(kMagic, all.size())
                    ? "is cut short"
                    : "is not a recording of this game";
        return std::nullopt;
    }
    if (all.size() < kHeaderAt) {
        error = "is cut short";
        return std::nullopt;
    }
    const std::uint8_t version = static_cast<std::uint8_t>(all[sizeof kMagic]);
    // Tested before the length and checksum, so a file of another format is reported as that and
    // not as corrupt.
    if (version != RecordingWriter::kVersion) {
        error =
            fmt::format("was made by another build of the game (recording format {}; this build reads {})",
                        version, RecordingWriter::kVersion);
        return std::nullopt;
    }
    const std::uint64_t length = ReadLength(all);
    if (length > all.size()) {
        error = fmt::format("is cut short ({} of its {} bytes)", all.size(), length);
        return std::nullopt;
    }
    // Bytes beyond the stated length are refused. The second test demands 25 bytes or more, so
    // that the header's start lies within the checked part and Reader's sums hold.
    if (length < all.size() || length < kHeaderAt + kChecksumSize) {
        error = "is corrupt (its length is wrong)";
        return std::nullopt;
    }
    const std::string_view checked = all.substr(0, all.size() - kChecksumSize);
    Reader sum(all, checked.size());
    if (sum.Fixed64() != Fnv1a(checked)) {
        error = "is corrupt (its checksum does not match its bytes)";
        return std::nullopt;
    }
    Recording recording;
    // Reads only the checked part, so the checksum's bytes can never be taken for a record.
    Reader in(checked, kHeaderAt);
    if (!ReadHeader(in, recording.header)) {
        error = "is corrupt (" + in.problem() + ")";
        return std::nullopt;
    }
    recording.bodyBegin = in.at();
    // Starts at 0, as the writer's lastFrame_ and the cursor's frame_ do; the three must agree for
    // the distances to add up.
    std::int64_t frame = 0;
    for (Record r; in.at() < checked.size();) {
        const std::size_t start = in.at();
        if (!ReadRecord(in, frame, r)) break;
        // Other records are only checked here and then dropped; RecordCursor reads them again when
        // they are wanted.
        if (r.kind != Record::Kind::End) continue;
        // The failure ends the loop, as the next ReadRecord returns false at once.
        if (in.at() != checked.size()) in.Fail(in.Where("records after the end"));
        recording.bodyEnd = start;
        recording.lastFrame = static_cast<std::int64_t>(r.value2);
        recording.exitCode = static_cast<int>(r.value);
    }
    // Zero can stand for "not found" because no record starts before byte 17.
    if (in.ok() && recording.bodyEnd == 0) in.Fail("no end record");
    if (!in.ok()) {
        error = "is corrupt (" + in.problem() + ")";
        return std::nullopt;
    }
    // Left until last because the views and readers above look into bytes. The recording holds
    // offsets and its header owns its strings, so nothing points at the old place.
    recording.bytes = std::move(bytes);
    return recording;
}

std::optional<Recording> Recording::ReadFile(const std::string& path, std::string& error) {
    const std::string named = Excerpt(path, 200);
    FileText file = FileText::Read(path, kFileLimit);
    if (!file.ok()) {
        error = file.status == FileText::Status::Missing
                    ? fmt::format("cannot read the recording {}", named)
                    : fmt::format("the recording {} {}", named, file.problem);
        return std::nullopt;
    }
    std::string problem;
    // Moved, not copied, as the text may be as large as kFileLimit.
    std::optional<Recording> recording = Decode(std::move(file.text), problem);
    if (!recording) error = fmt::format("the recording {} {}", named, problem);
    return recording;
}

// --- RecordCursor ---

RecordCursor::RecordCursor(const Recording& recording) : recording_(recording), at_(recording.bodyBegin) {}

std::optional<Record> RecordCursor::Next() {
    // bodyEnd is where the end record starts, so that record is never returned; its values are in
    // the recording's lastFrame and exitCode.
    if (at_ >= recording_.bodyEnd) return std::nullopt;
    // Each call makes a new Reader; at_ and frame_ carry the place between calls. The recording is
    // held by reference, so it must outlive the cursor and any Tap names taken from it.
    Reader in(std::string_view(recording_.bytes).substr(0, recording_.bodyEnd), at_);
    Record r;
    if (!ReadRecord(in, frame_, r)) return std::nullopt; // Decode read them all once: never here
    at_ = in.at();
    return r;
}

} // namespace heft
