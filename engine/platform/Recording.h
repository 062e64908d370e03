#pragma once
// A recorded run and the file it is kept in: everything a replay needs to play the run again
// frame for frame (RunRecorder writes it, RunReplayer plays it).
//
// The game is deterministic given what it starts from and what reaches it each frame. So the
// header holds what it starts from: the build and the content (a replay must run the same code on
// the same data), the seed, the stored profile as it was read, the canvas, the clock, the ad
// network's and the network's modes and the game's own launch options. The records hold what
// reaches it, each with the frame it arrived on: every pointer event (a player's, the script's,
// the bots', chaos's), the script's taps by name (to check a replay against) and dumps, the modes
// changed during the run, the window's pauses and sizes, each frame's time step where the step is
// not fixed, and the frames on which real-time answers were taken (the network's reachability, the
// ad network's answers). Every second a check record holds a fingerprint of where the run stands,
// so that a replay that leaves the recorded run says where.
//
// File layout (little-endian; a varint is LEB128, written in its shortest form):
//   "HEFTRUN" 0x00     8 bytes
//   version            1 byte, kVersion
//   length             8 bytes: the whole file's size
//   header             the fields of RecordingHeader in their order: strings as a varint length and
//                      the bytes, whole numbers as varints, floats as their 4 bytes, the digest and
//                      seed as 8 bytes, flags and modes as 1 byte
//   records            each a tag byte, the kind in its low 5 bits and the frames since the previous
//                      record in its top 3 (7: a varint of them follows), then the kind's payload
//   end record         Kind::End: the exit code and the last frame run (notes taken after it, between
//                      frames, belong to a frame the run never ran)
//   checksum           8 bytes: FNV-1a (64 bits) of everything before it
// A file is written whole (the records are kept in memory, about 40 KB a minute of play), so a
// file that is cut short or has a flipped byte is refused rather than half played.

#include "engine/core/Math.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/NetworkReachability.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace heft {

struct RecordingHeader {
    std::string buildId;             // BuildId() of the build that recorded
    std::uint64_t contentDigest = 0; // of the content it played
    std::uint64_t seed = 1;
    bool stepped = false;         // the frames carry their own time steps (a window, the browser)
    float fixedDt = 1.0f / 60.0f; // seconds of each frame when not stepped (headless)
    float speed = 1.0f;           // stepped: game runs this many times faster than real time
    int canvasWidth = 1080;       // the screen at the start, pixels
    int canvasHeight = 1920;
    AdFill adFill = AdFill::Fill; // the ad network's mode at the start
    bool offline = false;         // the reachability starts forced to none
    // The game's launch options that shape the run, by name (the app reads them back).
    std::vector<std::pair<std::string, std::string>> launch;
    std::string profile; // the stored profile's file as read at the start; empty for none

    bool operator==(const RecordingHeader&) const = default;
};

// One record. Which fields a kind uses is listed beside them.
struct Record {
    enum class Kind : std::uint8_t {
        Step = 1,     // value: the frame's real time step, microseconds
        Down,         // value: the finger; position
        Move,         //
        Up,           //
        Pause,        // value: 1 the app went to the background, 0 it came back
        Screen,       // value, value2: the screen's new width and height, pixels
        Network,      // value: the script forced the network online (1) or offline (0)
        Ads,          // value: the ad network's new mode (AdFill)
        Reachability, // value: the system's reachability read this frame (Reachability), when it changed
        Answer,       // value: the ticket of an ad network answer taken this frame
        Tap,          // name: the script tapped the control of that name
        Dump,         // the script printed a dump here
        Check,        // value: the fingerprint of the run at the end of this frame
        End,          // value: the exit code; value2: the last frame the run ran
    };
    static constexpr int kKinds = static_cast<int>(Kind::End);

    Kind kind = Kind::Dump;
    std::int64_t frame = 0;
    std::uint64_t value = 0;
    std::uint64_t value2 = 0;
    Vec2 position{0.0f};   // pointer events: screen pixels, origin bottom-left
    std::string_view name; // Tap: lives as long as the recording (or the writer's caller) holds it

    bool operator==(const Record&) const = default;
};

// A stepped frame's step in seconds of game clock from its real microseconds, as the app runs it
// and its replay runs it again (the window's clock is read to the microsecond, so the two agree).
inline double StepSeconds(std::uint64_t micros, float speed) {
    return static_cast<double>(micros) * 1e-6 * static_cast<double>(speed);
}

// Builds a recording in memory as the run goes.
class RecordingWriter {
public:
    static constexpr std::uint8_t kVersion = 1;

    explicit RecordingWriter(RecordingHeader header);

    const RecordingHeader& header() const { return header_; }
    // Appends a record; its frame is never before the last one's.
    void Add(const Record& record);
    // The records' bytes so far.
    std::size_t bodySize() const { return body_.size(); }
    // The whole file: the header, the records so far, the end at `lastFrame` with `exitCode`, the
    // checksum.
    std::string File(std::int64_t lastFrame, int exitCode) const;
    // A file's first bytes: the magic, the version and room for the length.
    static std::string Start();
    // Sets the length of a file written after Start and appends its checksum (File does; tests
    // and the fuzzer make files of their own with it).
    static std::string Seal(std::string file);

private:
    RecordingHeader header_;
    std::string headerBytes_;
    std::string body_;
    std::int64_t lastFrame_ = 0;
};

// A recording read back, checked through to its end.
struct Recording {
    RecordingHeader header;
    std::int64_t lastFrame = 0;
    int exitCode = 0;
    std::string bytes;                      // the whole file
    std::size_t bodyBegin = 0, bodyEnd = 0; // the records between the header and the end

    // Reads a file's bytes; nullopt when they are not a whole recording of this version, with
    // `error` saying what is wrong in a few words that follow the file's name ("is cut short").
    static std::optional<Recording> Decode(std::string bytes, std::string& error);
    // The largest recording read: a minute of play takes about 20-40 KB.
    static constexpr std::size_t kFileLimit = 256 * 1024 * 1024;

    // Reads the file at `path` (a regular file within kFileLimit, never waited on); nullopt with
    // `error` a whole line naming it.
    static std::optional<Recording> ReadFile(const std::string& path, std::string& error);
};

// Walks a decoded recording's records in order.
class RecordCursor {
public:
    explicit RecordCursor(const Recording& recording);
    // The next record, nullopt after the last.
    std::optional<Record> Next();

private:
    const Recording& recording_;
    std::size_t at_;
    std::int64_t frame_ = 0; // of the last record read
};

} // namespace heft
