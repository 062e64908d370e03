// The recording reader over any bytes: the file as it is, and the same bytes behind a right magic
// and version with their length and checksum made right, so that the fuzzer gets past them to the
// header and the records. Rules: nothing crashes or throws; a refusal is one short line; a
// recording it reads walks to its end through the cursor and writes back byte for byte (every
// field has one way of being written).

#include "engine/platform/Recording.h"

#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>

namespace {

using namespace heft::fuzz;

constexpr std::size_t kLongestLine = 200;
constexpr std::size_t kStartSize = 17; // the magic, the version and the length
constexpr std::size_t kChecksumSize = 8;

void Read(const std::string& bytes) {
    std::string error;
    const std::optional<heft::Recording> recording = heft::Recording::Decode(bytes, error);
    if (!recording) {
        Require(!error.empty() && error.size() <= kLongestLine && error.find('\n') == std::string::npos,
                "a refusal is one short line", error);
        return;
    }
    heft::RecordingWriter writer(recording->header);
    heft::RecordCursor cursor(*recording);
    while (const std::optional<heft::Record> r = cursor.Next())
        writer.Add(*r);
    Require(writer.File(recording->lastFrame, recording->exitCode) == bytes,
            "a recording writes back as it was");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(AsText(data, size));
    Read(bytes);
    // Between the start and the checksum, as a seed holds them.
    const std::size_t begin = std::min(size, kStartSize);
    const std::size_t end = std::max(begin, size >= kStartSize + kChecksumSize ? size - kChecksumSize : size);
    Read(heft::RecordingWriter::Seal(heft::RecordingWriter::Start() + bytes.substr(begin, end - begin)));
    return 0;
}
